/*
 * Counts all and non-blank lines of data that arrives in pieces. The blank flag carries an
 * unfinished line from one feed to the next, so finish has to follow the last feed.
 */
#include "toolkit/dos/line_tally.h"

#include <cstring>

#include "platform/byte_scan.h"

static void bump(uint32_t& count) {
    // With <=, a count at 65535 still moves to 65536, and there it stays.
    if (count <= LineTally::max_lines) ++count;
}

void LineTally::feed(const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        if (blank) {
            p += pc::byte_scan(p, static_cast<size_t>(end - p), pc::ByteSet::blank_stop);
            if (p == end) break;
            if (*p == '\n') {  // a blank line
                ++p;
                bump(all);
                continue;
            }
            blank = false;
        }
        const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
        // The line goes on in the next buffer: blank stays false, so its remainder is only
        // searched for the line feed.
        if (!lf) break;
        p = static_cast<const unsigned char*>(lf) + 1;
        blank = true;
        bump(all);
        bump(non_blank);
    }
}

void LineTally::finish() {
    if (blank) return;
    blank = true;
    bump(all);
    bump(non_blank);
}
