#include "toolkit/dos/count_lines.h"

#include <cstring>

#include "platform/files.h"
#include "toolkit/dos/alloc_largest.h"
#include "toolkit/dos/text_file_scan.h"

namespace {

constexpr uint16_t read_size = 30720;
constexpr uint16_t read_min = 256;
constexpr uint16_t max_lines = 65535;

struct LineCounter {
    bool non_blank_only;
    bool blank = true;  // the current line is blank up to here
    uint16_t count = 0;
    bool overflow = false;

    bool add() {
        if (count == max_lines) return overflow = true, false;
        ++count;
        return true;
    }
    // One buffer of data; false once the limit is passed.
    bool feed(const unsigned char* p, const unsigned char* end) {
        while (p < end) {
            if (blank) {
                p += text_skip_blanks(p, static_cast<size_t>(end - p));
                if (p == end) break;
                if (*p == '\n') {
                    ++p;
                    if (!non_blank_only && !add()) return false;
                    continue;
                }
                blank = false;
            }
            const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
            if (!lf) break;
            p = static_cast<const unsigned char*>(lf) + 1;
            blank = true;
            if (!add()) return false;
        }
        return true;
    }
};

int16_t count_open(int h, unsigned char* buf, uint16_t size, LineCounter& lc) {
    long long length = pc::file_length(h);
    if (length < 0) return -4;
    if (length == 0) return -5;
    for (;;) {
        long long n = pc::file_read(h, buf, size);
        if (n < 0) return -4;
        if (n == 0) break;
        if (!lc.feed(buf, buf + n)) return -6;
    }
    // A last line without a line feed counts when it is not blank.
    if (!lc.blank && !lc.add()) return -6;
    return 0;
}

}  // namespace

uint16_t count_lines(const char* path, int non_blank_only, int16_t* error) {
    uint16_t size = read_size;
    unsigned char* buf = static_cast<unsigned char*>(alloc_largest(&size, read_min));
    if (!buf) {
        *error = -7;
        return 0;
    }
    int16_t err = 0;
    LineCounter lc{non_blank_only != 0};
    int h = path && *path ? pc::file_open(path, pc::open_read, 1) : -pc::dos_err_file_not_found;
    if (h < 0) {
        // Both DOS errors mean the C library's "no such file or directory".
        err = (h == -pc::dos_err_file_not_found || h == -pc::dos_err_path_not_found) ? -2 : -3;
    } else {
        err = count_open(h, buf, size, lc);
        pc::file_close(h);
    }
    alloc_release(buf);
    *error = err;
    return err ? 0 : lc.count;
}
