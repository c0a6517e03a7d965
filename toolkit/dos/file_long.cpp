/*
 * Moves a block between an open file and memory in pieces, through one heap buffer. Both
 * directions ask for the full transfer size, settle for what alloc_largest can give, and release
 * the buffer on success and on error alike.
 */
#include "toolkit/dos/file_long.h"

#include <cstring>

#include "platform/files.h"
#include "toolkit/dos/alloc_largest.h"

static constexpr uint16_t transfer_size = 32768;
static constexpr uint16_t transfer_min = 256;

int32_t file_read_long(int handle, void* buffer, int32_t count) {
    uint16_t size = transfer_size;
    char* transfer = static_cast<char*>(alloc_largest(&size, transfer_min));
    if (!transfer) return -2;
    char* out = static_cast<char*>(buffer);
    int32_t total = 0;
    while (total < count) {
        // With a full-size buffer, 70,000 bytes go as 32,768, 32,768 and 4,464.
        int32_t chunk = count - total < size ? count - total : size;
        long long got = pc::file_read(handle, transfer, chunk);
        if (got < 0) {
            total = -1;
            break;
        }
        // Only a read of nothing ends the file; a short one just advances total and the loop asks
        // again.
        if (got == 0) break;
        std::memcpy(out + total, transfer, static_cast<size_t>(got));
        total += static_cast<int32_t>(got);
    }
    alloc_release(transfer);
    return total;
}

int32_t file_write_long(int handle, const void* buffer, int32_t count) {
    uint16_t size = transfer_size;
    char* transfer = static_cast<char*>(alloc_largest(&size, transfer_min));
    if (!transfer) return -2;
    const char* in = static_cast<const char*>(buffer);
    int32_t total = 0;
    while (total < count) {
        int32_t chunk = count - total < size ? count - total : size;
        std::memcpy(transfer, in + total, static_cast<size_t>(chunk));
        long long put = pc::file_write(handle, transfer, chunk);
        // Zero must count as an error, since total would not advance and the loop would never end.
        // A short write is continued from where it stopped.
        if (put <= 0) {
            total = -1;
            break;
        }
        total += static_cast<int32_t>(put);
    }
    alloc_release(transfer);
    return total;
}
