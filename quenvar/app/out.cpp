#include "quenvar/app/out.h"

#include <cstdarg>
#include <string>

#include "platform/console.h"
#include "platform/format.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/video.h"

namespace quenvar {

void out_text(const char* s) {
    pc::console_puts(s);
}

void out_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = pc::format_v(fmt, ap);
    va_end(ap);
    out_text(s.c_str());
}

void echo_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = pc::format_v(fmt, ap);
    va_end(ap);
    echo_text(s.c_str());
}

void echo_to_column(int col) {
    char blanks[81];
    int n = col - cursor_column();
    if (n <= 0) return;
    if (n > 80) n = 80;
    for (int i = 0; i < n; ++i) blanks[i] = ' ';
    blanks[n] = 0;
    echo_text(blanks);
}

int cursor_row() {
    return cursor_get() >> 8;
}
int cursor_column() {
    return cursor_get() & 0xFF;
}

void cursor_previous_row() {
    int row = cursor_row();
    cursor_set(row > 0 ? row - 1 : 0, 0);
}

}  // namespace quenvar
