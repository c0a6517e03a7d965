/*
 * Sends strings and formatted text through console_write, which reports failed standard output
 * writes to the record kept here.
 */
#include "platform/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/format.h"

namespace pc {

static bool output_lost = false;
static int output_lost_reason = 0;

void console_note_lost_output() {
    // Later failures must not replace the first reason.
    if (output_lost) return;
    output_lost = true;
    // errno must still be the failed write's, so nothing may disturb it in between.
    output_lost_reason = errno;
}

bool console_output_lost(int* reason) {
    if (reason) *reason = output_lost_reason;
    return output_lost;
}

int console_puts(const char* s) {
    return console_write(handle_stdout, s, static_cast<int>(std::strlen(s)));
}

int console_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = format_v(fmt, ap);
    va_end(ap);
    return console_write(handle_stdout, s.data(), static_cast<int>(s.size()));
}

}  // namespace pc
