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
// Where the text of the open room starts; the screens' rooms lie in scratch.
char* room_start = nullptr;
char room_scratch[257];

// The column that n more bytes of result text end in.  Result pieces are
// short and most end their line, so a plain backward look beats a search
// call.
int column_after(const char* s, int n) {
    for (int i = n; i-- > 0;)
        if (s[i] == '\n') return n - i - 1;
    return line_column + n;
}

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
    size_t len = std::strlen(s);
    int n = static_cast<int>(len);
    if (line_used + len > sizeof line_buffer) lines_flush();
    if (len > sizeof line_buffer) {
        pc::console_write(pc::handle_stdout, s, n);
    } else {
        std::memcpy(line_buffer + line_used, s, len);
        line_used += n;
    }
    line_column = column_after(s, n);
}

TextBuild result_room(int n) {
    if (n > 256) n = 256;
    if (!to_stdout) {
        room_start = room_scratch;
    } else {
        if (line_used + n + 1 > static_cast<int>(sizeof line_buffer)) lines_flush();
        room_start = line_buffer + line_used;
    }
    return TextBuild{room_start, room_start + n};
}

void result_done(const TextBuild& b) {
    int n = static_cast<int>(b.at - room_start);
    if (!to_stdout) {
        room_scratch[n] = 0;
        return echo_text(room_scratch);
    }
    line_used += n;
    line_column = column_after(room_start, n);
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
