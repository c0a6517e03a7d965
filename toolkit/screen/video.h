// Video primitives: the BIOS video service (mode, page, cursor, teletype)
// and direct writes into text screen memory.
//
// Rows 0-24 come first, columns 0-79 second.  An attribute argument of 0
// keeps the attributes already on the screen.  A name ending in _page takes
// the display page last; the plain form uses the active page (asked of the
// BIOS every time).  _plain passes attribute 0; _here works on the cursor's
// row.  The cursor-relative writes read and move the cursor of the active
// page even in their _page form.
#pragma once

#include <cstdint>

struct ScreenAddress {
    std::uint16_t segment;
    std::uint16_t offset;
};

// A count followed by that many string pointers.
struct StringList {
    std::int16_t count;
    const char* strings[20];
};

// A count, up to eight values and the current index.
struct Ring {
    std::int16_t count;
    std::int16_t values[8];
    std::int16_t index;
};

int display_get_mode();  // the active page
int display_columns();
int display_mode();
void display_set_mode(int mode);
int display_is_mono();
int display_text_mode();
void display_reset_mode();
void display_select_page(int page);

void cursor_set(int row, int col);
void cursor_set_page(int row, int col, int page);
int cursor_get();  // row * 256 + column
int cursor_get_page(int page);
void cursor_col(int col);
void cursor_col_page(int col, int page);
void cursor_cr();
void cursor_cr_page(int page);
void cursor_shape(int start, int end);
void cursor_show(int on);

void put_char(int ch);
void put_char_page(int ch, int page);
void tty_char(int ch);
void tty_char_page(int ch, int page);
void tty_string(const char* s);
void tty_string_page(const char* s, int page);
void tty_center(const char* s, int row);
void tty_center_page(const char* s, int row, int page);
void tty_center_here(const char* s);
void tty_center_here_page(const char* s, int page);
void clear_eol();
void clear_eol_page(int page);
void clear_line(int row);
void clear_line_page(int row, int page);
void clear_line_here();
void clear_line_here_page(int page);

ScreenAddress screen_address();
ScreenAddress screen_address_page(int page);
// The bytes of a page's text memory (from screen_address); null in a mode
// without a text screen.
unsigned char* screen_memory_page(int page);

void write_text(const char* s, int attr);
void write_text_page(const char* s, int attr, int page);
void write_plain(const char* s);
void write_plain_page(const char* s, int page);
void write_markup(const char* s, int attr);
void write_markup_page(const char* s, int attr, int page);
void write_center(const char* s, int row, int attr);
void write_center_page(const char* s, int row, int attr, int page);
void write_center_plain(const char* s, int row);

int read_attr(int row, int col);  // sign-extended
int read_attr_page(int row, int col, int page);
int read_attr_here();
int read_attr_here_page(int page);

void fill_rect(int top, int left, int bottom, int right, int ch, int attr);
void fill_rect_page(int top, int left, int bottom, int right, int ch, int attr, int page);
void fill_rect_plain(int top, int left, int bottom, int right, int ch);
void clear_rect(int top, int left, int bottom, int right, int attr);
void clear_rect_page(int top, int left, int bottom, int right, int attr, int page);
void clear_rect_plain(int top, int left, int bottom, int right);
void clear_row(int row, int attr);
void clear_row_page(int row, int attr, int page);
void clear_row_plain(int row);
void clear_row_here(int attr);
void clear_row_here_page(int attr, int page);
void clear_row_here_plain();
void fill_screen(int ch, int attr);
void fill_screen_page(int ch, int attr, int page);
void fill_screen_plain(int ch);
void clear_screen(int attr);
void clear_screen_page(int attr, int page);
void clear_screen_plain();

// 4096 bytes of screen memory, to and from a 4096-byte buffer.
void screen_save(unsigned char* buffer);
void screen_save_page(unsigned char* buffer, int page);
void screen_restore(const unsigned char* buffer);
void screen_restore_page(const unsigned char* buffer, int page);

// Frame styles: 1 single, 2 double, any other value v: v on every cell.
void draw_box(int top, int left, int bottom, int right, int style, int attr);
void draw_box_page(int top, int left, int bottom, int right, int style, int attr, int page);
void draw_box_plain(int top, int left, int bottom, int right, int style);

void set_attr_run(int attr, int row, int col, int count);
void set_attr_run_page(int attr, int row, int col, int count, int page);

int longest_string(const StringList* list);
int ring_current(const Ring* ring);
int ring_next(Ring* ring);
