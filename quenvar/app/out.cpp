#include "quenvar/app/out.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/format.h"
#include "quenvar/app/app_state.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

bool to_stdout = false;
// Batches of converted lines leave in large writes, not one per piece.
char line_buffer[1 << 16];
int line_used = 0;
// The column of the result text is worked out only when a line is padded:
// the text added since the last look is searched once for its last
// newline.  line_start is where the current line starts in the buffer;
// column_base the column at that start when the line began before the
// last flush (0 otherwise).
int line_start = 0;
int looked_to = 0;
int column_base = 0;
// Where the text of the open room starts; the screens' rooms lie in scratch.
constexpr int room_most = 512;
char* room_start = nullptr;
char room_scratch[room_most + 1];

int column_now() {
    if (line_used > 0 && line_buffer[line_used - 1] == '\n') {
        // Most results start on a fresh line, which the last byte tells.
        line_start = looked_to = line_used;
        column_base = 0;
        return 0;
    }
    size_t unseen = static_cast<size_t>(line_used - looked_to);
    if (const void* nl = memrchr(line_buffer + looked_to, '\n', unseen)) {
        line_start = static_cast<int>(static_cast<const char*>(nl) - line_buffer) + 1;
        column_base = 0;
    }
    looked_to = line_used;
    return column_base + line_used - line_start;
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
    column_base = 0;
}

void lines_flush() {
    column_base = column_now();
    if (line_used > 0) pc::console_write(pc::handle_stdout, line_buffer, line_used);
    line_used = line_start = looked_to = 0;
}

void result_text(const char* s) {
    if (!to_stdout) return echo_text(&converter_state.echo, s);
    size_t len = std::strlen(s);
    int n = static_cast<int>(len);
    if (line_used + len > sizeof line_buffer) lines_flush();
    if (len > sizeof line_buffer) {
        // Too long for the buffer, which is empty now: written as it is.
        pc::console_write(pc::handle_stdout, s, n);
        const void* nl = memrchr(s, '\n', len);
        column_base = nl ? static_cast<int>(s + len - static_cast<const char*>(nl)) - 1
                         : column_base + n;
    } else {
        std::memcpy(line_buffer + line_used, s, len);
        line_used += n;
    }
}

TextBuild result_room(int n) {
    if (n > room_most) n = room_most;
    int column;
    if (!to_stdout) {
        room_start = room_scratch;
        column = cursor_column();
    } else {
        if (line_used + n + 1 > static_cast<int>(sizeof line_buffer)) lines_flush();
        room_start = line_buffer + line_used;
        column = column_now();
    }
    return text_build(room_start, n + 1, column);
}

void result_done(const TextBuild& b) {
    int n = static_cast<int>(b.at - room_start);
    if (!to_stdout) {
        room_scratch[n] = 0;
        return echo_text(&converter_state.echo, room_scratch);
    }
    line_used += n;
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
    int n = col - (to_stdout ? column_now() : cursor_column());
    if (n <= 0) return;
    if (to_stdout && line_used + n <= static_cast<int>(sizeof line_buffer)) {
        std::memset(line_buffer + line_used, ' ', static_cast<size_t>(n));
        line_used += n;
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
