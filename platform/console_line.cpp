// DOS buffered line input (function 0Ah) with its editing keys, once for
// every machine: a machine's console only supplies the keys and shows the
// echo.
#include <cstring>

#include "platform/console.h"
#include "platform/dos_state.h"

namespace pc {

namespace {

constexpr int line_cap = DosState::line_cap;

constexpr int key_backspace = 0x08;
constexpr int key_enter = 0x0D;
constexpr int key_line_feed = 0x0A;
constexpr int key_escape = 0x1B;
constexpr int key_left = 0x4B00;
constexpr int key_right = 0x4D00;
constexpr int key_f1 = 0x3B00;
constexpr int key_f3 = 0x3D00;
constexpr int key_insert = 0x5200;
constexpr int key_delete = 0x5300;

// The bytes of a character of UTF-8 text that begins with the byte c (1 for
// any byte that begins none, so that other text is taken byte by byte).
int utf8_length(unsigned char c) {
    return c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
}
bool utf8_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

struct LineEditor {
    char* buf;
    int max;
    const DosState& tpl;   // its template: the line last ended with Enter
    int count = 0;
    int at = 0;            // the next template character, [0, tpl.line_count]
    bool insert = false;
    bool shown = false;    // the key being taken is on the screen already
    int refused = 0;       // bytes still to come of a character that did not fit
    bool took[line_cap];   // whether the character at i used up a template character

    void echo(const char* s, int n) const { console_write(handle_stdout, s, n); }

    void put(char c, bool from_template) {
        buf[count] = c;
        took[count] = from_template;
        if (from_template) ++at;
        ++count;
        if (!shown) echo(&c, 1);
    }

    // A character of UTF-8 text goes in whole or not at all: its first
    // byte decides, by the room left for all of them.
    void type(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        if (refused > 0 && utf8_continuation(u)) {
            --refused;
            return;
        }
        refused = 0;
        int n = utf8_length(u);
        if (count + n > max) {
            echo("\a", 1);
            refused = n - 1;
            return;
        }
        put(c, !insert && at < tpl.line_count);
    }

    // n characters of the template, each with all its bytes.
    void copy(int n) {
        while (n-- > 0 && at < tpl.line_count) {
            int bytes = utf8_length(static_cast<unsigned char>(tpl.line_text[at]));
            int end = at + 1;
            while (end < tpl.line_count && end - at < bytes &&
                   utf8_continuation(static_cast<unsigned char>(tpl.line_text[end])))
                ++end;
            if (count + (end - at) > max) return;
            while (at < end) put(tpl.line_text[at], true);
        }
    }

    // The last character, all its bytes, and one column of the screen.
    void rub_out() {
        if (count == 0) return;
        int first = count - 1;
        while (first > 0 && count - first < 4 &&
               utf8_continuation(static_cast<unsigned char>(buf[first])))
            --first;
        if (utf8_length(static_cast<unsigned char>(buf[first])) != count - first) first = count - 1;
        while (count > first) {
            --count;
            if (took[count]) --at;
        }
        echo("\b \b", 3);
    }

    void afresh() {
        echo("\\\r\n", 3);
        count = 0;
        at = 0;
        insert = false;
    }

    // One key; false once it ended the line.
    bool key(int code) {
        shown = (code & key_shown) != 0;
        code &= ~key_shown;
        int c = code & 0xFF;
        if (c == key_enter || c == key_line_feed) return false;
        if (c == key_backspace || code == key_left) rub_out();
        else if (code == key_right || code == key_f1) copy(1);
        else if (code == key_f3) copy(line_cap);
        else if (code == key_delete) at += at < tpl.line_count ? 1 : 0;
        else if (code == key_insert) insert = !insert;
        else if (c == key_escape) afresh();
        else if (c >= 0x20) type(static_cast<char>(c));
        return true;  // extended keys and control characters change nothing
    }
};

int read_typed(const Machine* m, char* buf, int max) {
    DosState& st = dos_state(m);
    LineEditor line{buf, max, st};
    bool any = false;
    for (;;) {
        int code = m->console->line_key(m);
        if (code < 0) return any ? line.count : -1;
        any = true;
        if (!line.key(code)) break;
    }
    line.echo("\r", 1);
    std::memcpy(st.line_text, buf, static_cast<size_t>(line.count));
    st.line_count = line.count;
    return line.count;
}

int read_plain(const Machine* m, char* buf, int max) {
    int n = 0;
    bool any = false;
    for (int c; (c = m->console->line_key(m)) >= 0;) {
        any = true;
        if (c == '\n') return n;
        if (c != '\r' && n < max) buf[n++] = static_cast<char>(c);
    }
    return any ? n : -1;
}

}  // namespace

int console_read_line(char* buf, int max) {
    if (max < 0) max = 0;
    if (max > line_cap) max = line_cap;
    const Machine* m = &machine();
    int n = m->console->line_begin(m) ? read_typed(m, buf, max) : read_plain(m, buf, max);
    m->console->line_end(m);
    return n;
}

}  // namespace pc
