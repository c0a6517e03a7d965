#include "toolkit/dos/console_line.h"

#include "platform/console.h"

// DOS's buffered input keeps its count in a byte and counts the Enter, so a
// line holds at most 254 characters.
static constexpr int line_max = 254;

char* console_read_line(char* buffer, int n) {
    if (n < 0) n = 0;
    if (n > line_max) n = line_max;
    int got = pc::console_read_line(buffer, n);
    if (got < 0) got = 0;  // end of input: an empty line
    if (got > n) got = n;
    buffer[got] = 0;
    return buffer;
}
