// Direct writes of strings into screen memory, at the active page's cursor.
// Cells past row 24, column 79 are not written (the memory after them
// belongs to the next page); the cursor still moves as if they were.
#include <cstring>

#include "platform/video.h"
#include "toolkit/screen/video.h"

namespace {

constexpr int screen_cells = 25 * 80;

// The writer shared by write_text and write_markup: stores characters from
// the cursor on, then moves the cursor after the n characters stored.
struct CellWriter {
    unsigned char* mem;
    int row, col, start, n;

    explicit CellWriter(int page) : mem(screen_memory_page(page)), n(0) {
        int at = cursor_get();
        row = at >> 8;
        col = at & 0xFF;
        start = row * 80 + col;
    }
    void put(unsigned char ch, int attr) {
        int cell = start + n++;
        if (!mem || cell < 0 || cell >= screen_cells) return;
        mem[cell * 2] = ch;
        if (attr != 0) mem[cell * 2 + 1] = static_cast<unsigned char>(attr);
    }
    void finish() const {
        if (n > 0) cursor_set(row + (col + n) / 80, (col + n) % 80);
    }
};

}  // namespace

unsigned char* screen_memory_page(int page) {
    ScreenAddress a = screen_address_page(page);
    unsigned char* mem = pc::video_memory(a.segment);
    return mem ? mem + a.offset : nullptr;
}

ScreenAddress screen_address_page(int page) {
    int mode = display_mode();
    ScreenAddress a{0, 0};
    if (page < 0 || page > 7) page = 0;
    if (mode == 0 || mode == 1) {
        a = {static_cast<std::uint16_t>(pc::video_seg_colour),
             static_cast<std::uint16_t>(page * 2048)};
    } else if (mode == 2 || mode == 3) {
        a = {static_cast<std::uint16_t>(pc::video_seg_colour),
             static_cast<std::uint16_t>(page * 4096)};
    } else if (mode == 7) {
        a = {static_cast<std::uint16_t>(pc::video_seg_mono),
             static_cast<std::uint16_t>(page * 4096)};
    }
    return a;  // other modes have no text screen: segment 0
}
ScreenAddress screen_address() {
    return screen_address_page(display_get_mode());
}

void write_text_page(const char* s, int attr, int page) {
    CellWriter w(page);
    for (; *s; ++s) w.put(static_cast<unsigned char>(*s), attr);
    w.finish();
}
void write_text(const char* s, int attr) {
    write_text_page(s, attr, display_get_mode());
}
void write_plain_page(const char* s, int page) {
    write_text_page(s, 0, page);
}
void write_plain(const char* s) {
    write_text(s, 0);
}

void write_markup_page(const char* s, int attr, int page) {
    CellWriter w(page);
    int current = attr, saved = attr;
    for (; *s; ++s) {
        if (*s == '{') {
            // The span's attribute runs to the ':'; without one the rest
            // of the text is taken as that unfinished number.
            int value = 0;
            while (s[1] && s[1] != ':') value = value * 10 + (*++s - '0');
            if (!s[1]) break;
            ++s;
            saved = current;
            current = value & 0xFF;
        } else if (*s == '}') {
            current = saved;
        } else {
            w.put(static_cast<unsigned char>(*s), current);
        }
    }
    w.finish();
}
void write_markup(const char* s, int attr) {
    write_markup_page(s, attr, display_get_mode());
}

void write_center_page(const char* s, int row, int attr, int page) {
    int cols = display_columns();
    int len = static_cast<int>(std::strlen(s));
    cursor_set(row, len > cols ? 0 : (cols - len) / 2);
    write_text_page(s, attr, page);
}
void write_center(const char* s, int row, int attr) {
    write_center_page(s, row, attr, display_get_mode());
}
void write_center_plain(const char* s, int row) {
    write_center(s, row, 0);
}

int read_attr_page(int row, int col, int page) {
    const unsigned char* mem = screen_memory_page(page);
    if (!mem || row < 0 || row > 24 || col < 0 || col > 79) return 0;
    return static_cast<signed char>(mem[(row * 80 + col) * 2 + 1]);
}
int read_attr(int row, int col) {
    return read_attr_page(row, col, display_get_mode());
}
int read_attr_here_page(int page) {
    int at = cursor_get_page(page);
    return read_attr_page(at >> 8, at & 0xFF, page);
}
int read_attr_here() {
    return read_attr_here_page(display_get_mode());
}
