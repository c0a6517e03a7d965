/*
 * Counts a file's lines block by block. One heap buffer is obtained before the file is opened,
 * each block read into it goes to a LineTally, and the tally is finished once at the end of the
 * data. The handle and the buffer are released before the error is looked at, so failures free
 * them too.
 */
#include "toolkit/dos/count_lines.h"

#include "platform/files.h"
#include "toolkit/dos/alloc_largest.h"
#include "toolkit/dos/line_tally.h"

namespace {

constexpr uint16_t read_size = 30720;
constexpr uint16_t read_min = 256;

int16_t count_open(int h, unsigned char* buf, uint16_t size, bool non_blank_only,
                   LineTally& lines) {
    // A reference, so it follows every feed and the limit applies only to the count the caller
    // asked for.
    uint32_t& count = non_blank_only ? lines.non_blank : lines.all;
    long long length = pc::file_length(h);
    if (length < 0) return -4;
    if (length == 0) return -5;
    for (;;) {
        long long n = pc::file_read(h, buf, size);
        if (n < 0) return -4;
        if (n == 0) break;
        lines.feed(buf, buf + n);
        if (count > LineTally::max_lines) return -6;  // no more reading
    }
    // A last line without a line feed is settled here and can add one, hence the second test of
    // the limit.
    lines.finish();
    return count > LineTally::max_lines ? -6 : 0;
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
    LineTally lines;
    int h = path && *path ? pc::file_open(path, pc::open_read, 1) : -pc::dos_err_file_not_found;
    if (h < 0) {
        // Both DOS errors mean the C library's "no such file or directory".
        err = (h == -pc::dos_err_file_not_found || h == -pc::dos_err_path_not_found) ? -2 : -3;
    } else {
        err = count_open(h, buf, size, non_blank_only != 0, lines);
        pc::file_close(h);
    }
    alloc_release(buf);
    *error = err;
    if (err) return 0;
    return static_cast<uint16_t>(non_blank_only ? lines.non_blank : lines.all);
}
