// The video BIOS of a PC over screen memory: modes, pages, cursors and
// teletype output.  A machine supplies the memory and state (VideoBios);
// everything the BIOS does with them is here, once.
#pragma once

#include "platform/video.h"

namespace pc {

struct VideoBios {
    unsigned char memory[video_memory_bytes];
    int mode;
    int page;                    // active page
    int cursor[video_pages][2];  // row, column of each page
    int shape_start, shape_end;
    int equipment;
    int bells;  // teletype bells not yet sounded
};

// Power-on state: mode 3 (or 7 when mono), blank screen, cursor at the top.
void video_bios_reset(VideoBios& v, bool mono);
void video_bios_set_mode(VideoBios& v, int mode);
int video_bios_columns(int mode);
// Bytes of one page in the mode, 0 in a mode without a text screen.
int video_bios_page_bytes(int mode);
bool video_bios_text_mode(int mode);
void video_bios_set_cursor(VideoBios& v, int page, int row, int col);
void video_bios_write_char(VideoBios& v, int page, int ch);
void video_bios_teletype(VideoBios& v, int page, int ch);
// The cells of a page, or null when the page or mode has none.
unsigned char* video_bios_page(VideoBios& v, int page);
void video_bios_set_cursor_shape(VideoBios& v, int start, int end);
// Cursor of a page (0, 0 for a page out of range) and the cursor shape.
void video_bios_get_cursor(const VideoBios& v, int page, int* row, int* col, int* start, int* end);
void video_bios_select_page(VideoBios& v, int page);
// Screen memory of a segment (B800h or B000h), or null.
unsigned char* video_bios_memory(VideoBios& v, unsigned segment);
// The equipment word: the display bits of the adapter, the rest from the
// disk services, which know the drives.
int video_bios_equipment(const Machine* m, const VideoBios& v);

// The video service of a machine whose state state(m) answers: each
// operation of VideoOps done by the BIOS above on that state.  open() and
// close() are the machine's own (showing the screen is a device matter);
// close may be null where there is nothing to give back.
template <VideoBios& (*state)(const Machine*), int (*open)(const Machine*, char*, int),
          int (*stays)(const Machine*), void (*close)(const Machine*) = nullptr>
struct VideoService {
    static void set_mode(const Machine* m, int mode) { video_bios_set_mode(state(m), mode); }
    static void set_cursor_shape(const Machine* m, int start, int end) {
        video_bios_set_cursor_shape(state(m), start, end);
    }
    static void set_cursor(const Machine* m, int page, int row, int col) {
        video_bios_set_cursor(state(m), page, row, col);
    }
    static void get_cursor(const Machine* m, int page, int* row, int* col, int* start, int* end) {
        video_bios_get_cursor(state(m), page, row, col, start, end);
    }
    static void select_page(const Machine* m, int page) { video_bios_select_page(state(m), page); }
    static void write_char(const Machine* m, int page, int ch) {
        video_bios_write_char(state(m), page, ch);
    }
    static void teletype(const Machine* m, int page, int ch) {
        video_bios_teletype(state(m), page, ch);
    }
    static void get_mode(const Machine* m, int* mode, int* columns, int* page) {
        VideoBios& v = state(m);
        *mode = v.mode;
        *columns = video_bios_columns(v.mode);
        *page = v.page;
    }
    static int equipment(const Machine* m) { return video_bios_equipment(m, state(m)); }
    static unsigned char* memory(const Machine* m, unsigned segment) {
        return video_bios_memory(state(m), segment);
    }

    static constexpr VideoOps ops = {
        set_mode, set_cursor_shape, set_cursor, get_cursor, select_page, write_char,
        teletype, get_mode,         equipment,  memory,     open,       stays, close,
    };
};

}  // namespace pc
