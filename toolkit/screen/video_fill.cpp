// Direct fills of screen memory: rectangles, rows, the whole screen,
// frames, attribute runs and whole-screen copies.  Cells outside rows 0-24
// and columns 0-79 are skipped.
#include <cstring>

#include "platform/video.h"
#include "toolkit/screen/video.h"

// Stores character and attribute pairs straight into screen memory, two bytes a cell, so row 1,
// column 2 lies at offset 164. Fills and boxes go through put_cell, which also ignores a null
// screen and takes attribute 0 as "keep the colour already there"; the _plain forms rely on that
// by passing 0. The rectangle, row and screen clears all narrow down to fill_rect_page, while
// attribute runs and whole-screen copies touch memory on their own. Short forms take the active
// page from display_get_mode.
static void put_cell(unsigned char* mem, int row, int col, int ch, int attr) {
    if (!mem || row < 0 || row > 24 || col < 0 || col > 79) return;
    unsigned char* cell = mem + (row * 80 + col) * 2;
    cell[0] = static_cast<unsigned char>(ch);
    if (attr != 0) cell[1] = static_cast<unsigned char>(attr);
}

// Both corners are inclusive, so rows 2-4 and columns 10-19 make 30 cells. With bottom above top
// or right before left nothing is filled.
void fill_rect_page(int top, int left, int bottom, int right, int ch, int attr, int page) {
    unsigned char* mem = screen_memory_page(page);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) put_cell(mem, r, c, ch, attr);
    // The cursor moves to the top left corner even when no cell was written, so callers that need
    // the old position must read it beforehand.
    cursor_set_page(top, left, page);
}
void fill_rect(int top, int left, int bottom, int right, int ch, int attr) {
    fill_rect_page(top, left, bottom, right, ch, attr, display_get_mode());
}
void fill_rect_plain(int top, int left, int bottom, int right, int ch) {
    fill_rect(top, left, bottom, right, ch, 0);
}

void clear_rect_page(int top, int left, int bottom, int right, int attr, int page) {
    fill_rect_page(top, left, bottom, right, ' ', attr, page);
}
void clear_rect(int top, int left, int bottom, int right, int attr) {
    clear_rect_page(top, left, bottom, right, attr, display_get_mode());
}
void clear_rect_plain(int top, int left, int bottom, int right) {
    clear_rect(top, left, bottom, right, 0);
}

void clear_row_page(int row, int attr, int page) {
    clear_rect_page(row, 0, row, 79, attr, page);
}
void clear_row(int row, int attr) {
    clear_row_page(row, attr, display_get_mode());
}
void clear_row_plain(int row) {
    clear_row(row, 0);
}
void clear_row_here_page(int attr, int page) {
    clear_row_page(cursor_get() >> 8, attr, page);
}
void clear_row_here(int attr) {
    clear_row_here_page(attr, display_get_mode());
}
void clear_row_here_plain() {
    clear_row_here(0);
}

// Ends with the cursor at row 0, column 0, through fill_rect_page.
void fill_screen_page(int ch, int attr, int page) {
    fill_rect_page(0, 0, 24, 79, ch, attr, page);
}
void fill_screen(int ch, int attr) {
    fill_screen_page(ch, attr, display_get_mode());
}
void fill_screen_plain(int ch) {
    fill_screen(ch, 0);
}
void clear_screen_page(int attr, int page) {
    fill_screen_page(' ', attr, page);
}
void clear_screen(int attr) {
    clear_screen_page(attr, display_get_mode());
}
void clear_screen_plain() {
    clear_screen(0);
}

// The first 4096 bytes of the page's segment, whatever the page.
static unsigned char* segment_start(int page) {
    return pc::video_memory(screen_address_page(page).segment);
}

// The buffer must hold 4096 bytes, although the 80 x 25 cells take only 4000. Without screen
// memory it is left unchanged, and the caller is not told.
void screen_save_page(unsigned char* buffer, int page) {
    const unsigned char* mem = segment_start(page);
    if (mem) std::memcpy(buffer, mem, 4096);
}
void screen_save(unsigned char* buffer) {
    screen_save_page(buffer, display_get_mode());
}
// Puts back cells and attributes only; the cursor stays where it is.
void screen_restore_page(const unsigned char* buffer, int page) {
    unsigned char* mem = segment_start(page);
    if (mem) std::memcpy(mem, buffer, 4096);
}
void screen_restore(const unsigned char* buffer) {
    screen_restore_page(buffer, display_get_mode());
}

void draw_box_page(int top, int left, int bottom, int right, int style, int attr, int page) {
    int tl, tr, bl, br, h, v;
    if (style == 1) {
        tl = 0xDA, tr = 0xBF, bl = 0xC0, br = 0xD9, h = 0xC4, v = 0xB3;
    } else if (style == 2) {
        tl = 0xC9, tr = 0xBB, bl = 0xC8, br = 0xBC, h = 0xCD, v = 0xBA;
    } else {
        // Any other style is itself the character for the whole frame: 0x2A draws it in asterisks.
        tl = tr = bl = br = h = v = style & 0xFF;
    }
    unsigned char* mem = screen_memory_page(page);
    // The edges leave out the corners: with left 10 and right 20 this covers columns 11-19.
    for (int c = left + 1; c < right; ++c) {
        put_cell(mem, top, c, h, attr);
        put_cell(mem, bottom, c, h, attr);
    }
    for (int r = top + 1; r < bottom; ++r) {
        put_cell(mem, r, left, v, attr);
        put_cell(mem, r, right, v, attr);
    }
    // Corners that fall on the same cell overwrite each other in this order, so in a box one row
    // high the bottom pair stays.
    put_cell(mem, top, left, tl, attr);
    put_cell(mem, top, right, tr, attr);
    put_cell(mem, bottom, left, bl, attr);
    put_cell(mem, bottom, right, br, attr);
}
void draw_box(int top, int left, int bottom, int right, int style, int attr) {
    draw_box_page(top, left, bottom, right, style, attr, display_get_mode());
}
void draw_box_plain(int top, int left, int bottom, int right, int style) {
    draw_box(top, left, bottom, right, style, 0);
}

// Changes colours and leaves the characters. The run wraps at the row's end: row 3, column 78,
// count 4 covers cells 318-321, the last two in row 4. Unlike put_cell, it stores attribute 0 as
// given.
void set_attr_run_page(int attr, int row, int col, int count, int page) {
    unsigned char* mem = screen_memory_page(page);
    for (int i = 0, cell = row * 80 + col; mem && i < count; ++i, ++cell)
        if (cell >= 0 && cell < 2000) mem[cell * 2 + 1] = static_cast<unsigned char>(attr);
}
void set_attr_run(int attr, int row, int col, int count) {
    set_attr_run_page(attr, row, col, count, display_get_mode());
}
