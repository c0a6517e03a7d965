// DOS buffered line input (function 0Ah) with its editing keys, once for
// every machine: a machine's console only supplies the keys and shows the
// echo.
#include <cstring>

#include "platform/console.h"

namespace pc {

namespace {

constexpr int line_cap = 255;  // DOS keeps the count in a byte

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

// The template: the line last ended with Enter, for the copying keys.
struct LineTemplate {
    char text[line_cap];
    int count = 0;
};
LineTemplate last_line;

struct LineEditor {
    char* buf;
    int max;
    int count = 0;
    int at = 0;            // the next template character, [0, last_line.count]
    bool insert = false;
    bool took[line_cap];   // whether the character at i used up a template character

    void echo(const char* s, int n) const { console_write(handle_stdout, s, n); }

    void put(char c, bool from_template) {
        buf[count] = c;
        took[count] = from_template;
        if (from_template) ++at;
        ++count;
        echo(&c, 1);
    }

    void type(char c) {
        if (count >= max) {
            echo("\a", 1);
            return;
        }
        put(c, !insert && at < last_line.count);
    }

    void copy(int n) {
        while (n-- > 0 && at < last_line.count && count < max) put(last_line.text[at], true);
    }

    void rub_out() {
        if (count == 0) return;
        --count;
        if (took[count]) --at;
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
        int c = code & 0xFF;
        if (c == key_enter || c == key_line_feed) return false;
        if (c == key_backspace || code == key_left) rub_out();
        else if (code == key_right || code == key_f1) copy(1);
        else if (code == key_f3) copy(line_cap);
        else if (code == key_delete) at += at < last_line.count ? 1 : 0;
        else if (code == key_insert) insert = !insert;
        else if (c == key_escape) afresh();
        else if (c >= 0x20) type(static_cast<char>(c));
        return true;  // extended keys and control characters change nothing
    }
};

int read_typed(const Machine* m, char* buf, int max) {
    LineEditor line{buf, max};
    bool any = false;
    for (;;) {
        int code = m->console->line_key(m);
        if (code < 0) return any ? line.count : -1;
        any = true;
        if (!line.key(code)) break;
    }
    line.echo("\r", 1);
    std::memcpy(last_line.text, buf, static_cast<size_t>(line.count));
    last_line.count = line.count;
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

void console_line_forget() {
    last_line.count = 0;
}

}  // namespace pc
