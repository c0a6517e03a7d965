#include "quenvar/app/out.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/format.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

bool to_stdout = false;
// Batches of converted lines leave in large writes, not one per piece.
char line_buffer[1 << 16];
int line_used = 0;
int line_column = 0;

}  // namespace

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

void lines_to_stdout(bool on) {
    lines_flush();
    to_stdout = on;
    line_column = 0;
}

void lines_flush() {
    if (line_used > 0) pc::console_write(pc::handle_stdout, line_buffer, line_used);
    line_used = 0;
}

void result_text(const char* s) {
    if (!to_stdout) return echo_text(s);
    result_bytes(s, static_cast<int>(std::strlen(s)));
}

void result_bytes(const char* s, int n) {
    if (!to_stdout) return echo_text(s);
    size_t len = static_cast<size_t>(n);
    if (line_used + len > sizeof line_buffer) lines_flush();
    if (len > sizeof line_buffer) {
        pc::console_write(pc::handle_stdout, s, n);
    } else {
        std::memcpy(line_buffer + line_used, s, len);
        line_used += n;
    }
    const void* nl = memrchr(s, '\n', len);
    line_column = nl ? static_cast<int>(s + n - static_cast<const char*>(nl)) - 1 : line_column + n;
}

void echo_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = pc::format_v(fmt, ap);
    va_end(ap);
    result_text(s.c_str());
}

void echo_to_column(int col) {
    char blanks[81];
    int n = col - (to_stdout ? line_column : cursor_column());
    if (n <= 0) return;
    if (to_stdout && line_used + n <= static_cast<int>(sizeof line_buffer)) {
        std::memset(line_buffer + line_used, ' ', static_cast<size_t>(n));
        line_used += n;
        line_column += n;
        return;
    }
    if (n > 80) n = 80;
    for (int i = 0; i < n; ++i) blanks[i] = ' ';
    blanks[n] = 0;
    result_text(blanks);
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
