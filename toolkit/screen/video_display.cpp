// Video primitives through the BIOS: mode, page, cursor, single characters
// and teletype output.  Every call without a page asks the BIOS for it.
// Mode, page and cursors are the BIOS's own state, kept by the machine:
// nothing here keeps a copy of them.
#include <cstring>

#include "platform/video.h"
#include "toolkit/screen/video.h"

// Wraps the machine's BIOS video calls. Where a routine has a _page twin, the plain form looks up
// the active page and hands it on, and the twin does the work. Cursor positions travel as one
// integer, row * 256 + column, which the line and centring routines split again. Strings go out
// one character at a time by teletype, which advances the cursor, so the cursor has to be placed
// before the text is sent.
int display_get_mode() {
    int mode, columns, page;
    pc::video_get_mode(&mode, &columns, &page);
    return page;
}

int display_columns() {
    int mode, columns, page;
    pc::video_get_mode(&mode, &columns, &page);
    return columns;
}

int display_mode() {
    int mode, columns, page;
    pc::video_get_mode(&mode, &columns, &page);
    return mode;
}

void display_set_mode(int mode) {
    pc::video_set_mode(mode);
}

// Decided from the equipment word rather than the current mode, so the answer does not depend on
// which mode is set.
int display_is_mono() {
    return (pc::bios_equipment() & pc::equip_video_mask) == pc::equip_video_mono ? 1 : 0;
}

int display_text_mode() {
    int mono = display_is_mono();
    int want = mono ? 7 : 3;
    // The mode is set only when it differs, because a BIOS mode set also clears the screen.
    if (display_mode() != want) display_set_mode(want);
    return mono;
}

void display_reset_mode() {
    display_set_mode(display_mode());
}

void display_select_page(int page) {
    pc::video_select_page(page);
}

void cursor_set_page(int row, int col, int page) {
    pc::video_set_cursor(page, row, col);
}
void cursor_set(int row, int col) {
    cursor_set_page(row, col, display_get_mode());
}

// Row 12, column 40 gives 3112; 3112 >> 8 is 12 again and 3112 & 0xFF is 40. This works because a
// column stays below 256.
int cursor_get_page(int page) {
    int row, col, start, end;
    pc::video_get_cursor(page, &row, &col, &start, &end);
    return row * 256 + col;
}
int cursor_get() {
    return cursor_get_page(display_get_mode());
}

void cursor_col_page(int col, int page) {
    cursor_set_page(cursor_get_page(page) >> 8, col, page);
}
void cursor_col(int col) {
    cursor_col_page(col, display_get_mode());
}
void cursor_cr_page(int page) {
    cursor_col_page(0, page);
}
void cursor_cr() {
    cursor_cr_page(display_get_mode());
}

void cursor_shape(int start, int end) {
    pc::video_set_cursor_shape(start, end);
}

void cursor_show(int on) {
    if (!on) {
        // Bit 5 of the start line switches the hardware cursor off.
        cursor_shape(0x20, 0);
    } else if (display_is_mono()) {
        cursor_shape(11, 12);
    } else {
        cursor_shape(6, 7);
    }
}

// Writes at the cursor without moving it, unlike tty_char_page, which advances.
void put_char_page(int ch, int page) {
    pc::video_write_char(page, ch & 0xFF);
}
void put_char(int ch) {
    put_char_page(ch, display_get_mode());
}
void tty_char_page(int ch, int page) {
    pc::video_teletype(page, ch & 0xFF);
}
void tty_char(int ch) {
    tty_char_page(ch, display_get_mode());
}

void tty_string_page(const char* s, int page) {
    for (; *s; ++s) tty_char_page(static_cast<unsigned char>(*s), page);
}
void tty_string(const char* s) {
    tty_string_page(s, display_get_mode());
}

// Column that centres s, 0 when s is wider than the screen.
static int centre_col(const char* s) {
    int cols = display_columns();
    int len = static_cast<int>(std::strlen(s));
    return len > cols ? 0 : (cols - len) / 2;
}

// With 80 columns a 5-character string starts at column (80 - 5) / 2 = 37.
void tty_center_page(const char* s, int row, int page) {
    cursor_set_page(row, centre_col(s), page);
    tty_string_page(s, page);
}
void tty_center(const char* s, int row) {
    tty_center_page(s, row, display_get_mode());
}
// The row comes from the active page's cursor, even when the text goes to another page.
void tty_center_here_page(const char* s, int page) {
    tty_center_page(s, cursor_get() >> 8, page);
}
void tty_center_here(const char* s) {
    tty_center_here_page(s, display_get_mode());
}

void clear_eol_page(int page) {
    int at = cursor_get_page(page);
    int row = at >> 8, col = at & 0xFF;
    int last = display_columns() - 1;
    // From column 70 of 80 this blanks 70 to 78, and teletype moves the cursor along. From column
    // 79 it does nothing and only the last cell is written below.
    for (int i = col; i < last; ++i) tty_char_page(' ', page);
    // The last column by put_char: teletype output there would scroll.
    cursor_set_page(row, last, page);
    put_char_page(' ', page);
    cursor_set_page(row, col, page);
}
void clear_eol() {
    clear_eol_page(display_get_mode());
}

void clear_line_page(int row, int page) {
    cursor_set_page(row, 0, page);
    clear_eol_page(page);
}
void clear_line(int row) {
    clear_line_page(row, display_get_mode());
}
void clear_line_here_page(int page) {
    clear_line_page(cursor_get() >> 8, page);
}
void clear_line_here() {
    clear_line_here_page(display_get_mode());
}
