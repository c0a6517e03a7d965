/*
 * Text leaves by two routes: prompts and messages go directly to the console, while results go to
 * the echoing screen or, with to_stdout on, into line_buffer until lines_flush writes them. Both
 * result routes share the record in converter_state.out. A result is either passed whole to
 * result_text or built in place between result_room and result_done. No other result text may come
 * between those two calls, because result_room does not move line_used and the bytes would be
 * overwritten.
 */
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

// The column at the end of the buffer, moving line_start and looked_to up to date on the way. With
// "ab\ncde" buffered, line_start becomes 3 and the answer is 6 - 3 = 3. With no newline,
// column_base adds what an earlier flush already wrote of the line.
int column_now(OutputRoom& o) {
    if (o.line_used > 0 && o.line_buffer[o.line_used - 1] == '\n') {
        // Most results start on a fresh line, which the last byte tells.
        o.line_start = o.looked_to = o.line_used;
        o.column_base = 0;
        return 0;
    }
    size_t unseen = static_cast<size_t>(o.line_used - o.looked_to);
    if (const void* nl = memrchr(o.line_buffer + o.looked_to, '\n', unseen)) {
        o.line_start = static_cast<int>(static_cast<const char*>(nl) - o.line_buffer) + 1;
        o.column_base = 0;
    }
    o.looked_to = o.line_used;
    return o.column_base + o.line_used - o.line_start;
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
    OutputRoom& o = converter_state.out;
    lines_flush();
    o.to_stdout = on;
    o.column_base = 0;
}

void lines_flush() {
    OutputRoom& o = converter_state.out;
    // Must come before the positions are zeroed: after "ab" is flushed the base is 2, so a
    // following "c" ends at column 3.
    o.column_base = column_now(o);
    if (o.line_used > 0) pc::console_write(pc::handle_stdout, o.line_buffer, o.line_used);
    o.line_used = o.line_start = o.looked_to = 0;
}

void result_text(const char* s) {
    OutputRoom& o = converter_state.out;
    if (!o.to_stdout) return echo_text(&converter_state.echo, s);
    size_t len = std::strlen(s);
    int n = static_cast<int>(len);
    // An oversized text also takes this branch with an empty buffer, so earlier output goes first
    // and column_base is current below.
    if (o.line_used + len > sizeof o.line_buffer) lines_flush();
    if (len > sizeof o.line_buffer) {
        // Too long for the buffer, which is empty now: written as it is.
        pc::console_write(pc::handle_stdout, s, n);
        const void* nl = memrchr(s, '\n', len);
        o.column_base = nl ? static_cast<int>(s + len - static_cast<const char*>(nl)) - 1
                         : o.column_base + n;
    } else {
        std::memcpy(o.line_buffer + o.line_used, s, len);
        o.line_used += n;
    }
}

TextBuild result_room(int n) {
    OutputRoom& o = converter_state.out;
    if (n > result_room_most) n = result_room_most;
    int column;
    if (!o.to_stdout) {
        o.room_start = o.room_scratch;
        column = cursor_column();
    } else {
        // The flush has to precede taking room_start, since it moves the free space back to the
        // start of the buffer. The extra byte is for a closing zero.
        if (o.line_used + n + 1 > static_cast<int>(sizeof o.line_buffer)) lines_flush();
        o.room_start = o.line_buffer + o.line_used;
        column = column_now(o);
    }
    return text_build(o.room_start, n + 1, column);
}

void result_done(const TextBuild& b) {
    OutputRoom& o = converter_state.out;
    int n = static_cast<int>(b.at - o.room_start);
    if (!o.to_stdout) {
        o.room_scratch[n] = 0;
        return echo_text(&converter_state.echo, o.room_scratch);
    }
    // The bytes already lie in the buffer, so counting them is enough.
    o.line_used += n;
}

void echo_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = pc::format_v(fmt, ap);
    va_end(ap);
    result_text(s.c_str());
}

// Writes nothing when the line is at or past col; from column 10 to 43 it adds 33 blanks.
void echo_to_column(int col) {
    OutputRoom& o = converter_state.out;
    char blanks[81];
    int n = col - (o.to_stdout ? column_now(o) : cursor_column());
    if (n <= 0) return;
    if (o.to_stdout && o.line_used + n <= static_cast<int>(sizeof o.line_buffer)) {
        std::memset(o.line_buffer + o.line_used, ' ', static_cast<size_t>(n));
        o.line_used += n;
        return;
    }
    if (n > 80) n = 80;
    for (int i = 0; i < n; ++i) blanks[i] = ' ';
    blanks[n] = 0;
    result_text(blanks);
}

int cursor_row() {
    // The row is in the high byte and the column in the low one: 0x0510 is row 5, column 16.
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
