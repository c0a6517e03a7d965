// The SaveStack: saved screen rectangles, last in first out.
#include <cstddef>
#include <new>

#include "platform/console.h"
#include "platform/video.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"

// Keeps saved screen rectangles as variable-length records in one block. win_buffer_init must run
// first; each save appends a record at top, and each restore reads the length word just below top
// to find where the newest record begins, copies it back and lowers top. Restores therefore have
// to follow the saves in reverse order.
int win_buffer_init(ScreenState* s, int size) {
    if (size < 2) return 0;
    unsigned char* block = new (std::nothrow) unsigned char[static_cast<size_t>(size)];
    if (!block) return 0;
    // The old block goes only after the new one is obtained, so a failed allocation leaves the
    // existing stack usable. Records still in it are lost.
    delete[] s->saves.base;
    block[0] = block[1] = 0;  // the zero length word that marks the bottom
    s->saves = {block, block + 2, block + size};
    return 1;
}

// Nulling the pointers makes later saves and restores return 0 until the next win_buffer_init.
void win_buffer_free(ScreenState* s) {
    delete[] s->saves.base;
    s->saves = {};
}

// Cells of the rectangle in the first page of screen memory, as the
// records hold them.
static unsigned char* first_page(int page) {
    return pc::video_memory(screen_address_page(page).segment);
}

int win_save_rect_page(ScreenState* s, int top, int left, int bottom, int right, int page) {
    SaveStack& stack = s->saves;
    int rows = bottom - top + 1, cols = right - left + 1;
    bool on_screen = top >= 0 && left >= 0 && bottom <= 24 && right <= 79 && rows > 0 && cols > 0;
    long size = static_cast<long>(rows) * cols * 2 + 8;
    unsigned char* mem = first_page(page);
    // Everything is checked before the first byte is written, so a refusal leaves the stack
    // unchanged. The screen bounds also guarantee that each coordinate fits in one byte.
    if (!on_screen || !mem || !stack.top || size > stack.end - stack.top) {
        pc::console_write(pc::handle_stdout, "\a", 1);  // DOS 06h, DL = 07h
        return 0;
    }
    int at = cursor_get_page(page);
    unsigned char* p = stack.top;
    *p++ = static_cast<unsigned char>(top);
    *p++ = static_cast<unsigned char>(left);
    *p++ = static_cast<unsigned char>(bottom);
    *p++ = static_cast<unsigned char>(right);
    *p++ = static_cast<unsigned char>(at & 0xFF);
    *p++ = static_cast<unsigned char>(at >> 8);
    // A row is 160 bytes, 80 cells of character and attribute. A 3 by 10 rectangle copies 60
    // bytes, and its record takes 68.
    for (int r = top; r <= bottom; ++r)
        for (int i = 0; i < cols * 2; ++i) *p++ = mem[r * 160 + left * 2 + i];
    *p++ = static_cast<unsigned char>(size & 0xFF);
    *p++ = static_cast<unsigned char>(size >> 8);
    stack.top = p;
    return 1;
}
int win_save_rect(ScreenState* s, int top, int left, int bottom, int right) {
    return win_save_rect_page(s, top, left, bottom, right, display_get_mode());
}

int win_restore_rect_page(ScreenState* s, int page) {
    SaveStack& stack = s->saves;
    unsigned char* mem = first_page(page);
    if (!stack.top || stack.top - stack.base < 4) return 0;
    // Low byte first, as saved: a full screen's 4008 is stored as A8h, 0Fh.
    int size = stack.top[-2] | stack.top[-1] << 8;
    // The bottom's zero word, or a length that does not fit: nothing saved.
    if (size < 8 || size > stack.top - stack.base - 2 || !mem) return 0;
    unsigned char* rec = stack.top - size;
    int top = rec[0], left = rec[1], bottom = rec[2], right = rec[3];
    int cols = right - left + 1;
    const unsigned char* p = rec + 6;
    for (int r = top; r <= bottom; ++r)
        for (int i = 0; i < cols * 2; ++i) mem[r * 160 + left * 2 + i] = *p++;
    stack.top = rec;
    // The cursor is reported, not moved. A result of 0 can mean either that nothing was restored
    // or that the saved cursor was at the top left corner.
    return rec[5] * 256 + rec[4];
}
int win_restore_rect(ScreenState* s) {
    return win_restore_rect_page(s, display_get_mode());
}
