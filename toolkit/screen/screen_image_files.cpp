// The file services of the screen-image module: wiping a file, making a
// unique file name, testing whether a file changed.
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "toolkit/screen/screen_image.h"

int file_wipe(const char* name, std::uint8_t* buffer, int size) {
    if (size <= 0) return -1;
    std::memset(buffer, 0, static_cast<size_t>(size));
    int h = pc::file_open(name, pc::open_readwrite);
    if (h < 0) return -1;
    long long left = pc::file_length(h);  // the whole length, beyond 64 KB too
    int result = left < 0 ? -1 : 0;
    while (result == 0 && left > 0) {
        long long n = left < size ? left : size;
        if (pc::file_write(h, buffer, n) != n) result = -1;
        left -= n;
    }
    if (pc::file_close(h) != 0) result = -1;
    return result;
}

// The platform has no exclusive create: a name counts as taken when it opens
// or when opening it fails for any reason but its absence.
int file_unique_name(char* buffer) {
    for (long n = 0; n <= 99999999; ++n) {  // eight digits: still a DOS name
        std::snprintf(buffer, 12, "%ld", n);
        int h = pc::file_open(buffer, pc::open_read);
        if (h >= 0) {
            pc::file_close(h);
            continue;
        }
        if (h != -pc::dos_err_file_not_found) continue;
        h = pc::file_create(buffer);
        if (h < 0) break;  // nothing can be created here at all
        pc::file_close(h);
        return 0;
    }
    buffer[0] = 0;
    return -1;
}

int file_check(const char* name, std::uint8_t* buffer, int size, std::uint16_t expected_size,
               std::uint16_t expected_sum, char* message) {
    message[0] = 0;
    if (expected_size == 0) return 1;
    int h = pc::file_open(name, pc::open_read);
    if (h < 0) return 1;
    long long length = pc::file_length(h);
    auto length16 = static_cast<std::uint16_t>(length);
    if (length >= 0 && length16 != expected_size) {
        std::snprintf(message, file_check_message_size,
                      "File is %u bytes long, changed from %u bytes.",
                      static_cast<unsigned>(length16), static_cast<unsigned>(expected_size));
    } else {
        std::uint16_t sum = 0;
        long long r = size > 0 && length >= 0 ? 1 : -1;
        while (r > 0) {
            r = pc::file_read(h, buffer, size);
            for (long long i = 0; i < r; i += 3)
                sum = static_cast<std::uint16_t>(sum + static_cast<signed char>(buffer[i]));
        }
        if (r < 0)
            std::snprintf(message, file_check_message_size,
                          "Error when attempting to read file %.100s", name);
        else if (sum != expected_sum)
            std::snprintf(message, file_check_message_size, "File checksum is %u, changed from %u.",
                          static_cast<unsigned>(sum), static_cast<unsigned>(expected_sum));
    }
    pc::file_close(h);
    return message[0] ? 0 : 1;
}
