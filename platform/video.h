// Text screen memory, the video BIOS (interrupt 10h) and the equipment word.
//
// Screen memory is one 32 KB array of character/attribute cells: 8 pages of
// 4096 bytes in the 80-column modes, laid out row by row, 160 bytes a row.
// Segment B800h is the colour adapter's, B000h the monochrome adapter's; the
// machine has one adapter, and both segments name its memory.  All drawing
// stores into that array; on the host a presenter shows it on the terminal.
#pragma once

#include "platform/machine.h"

namespace pc {

inline constexpr unsigned video_seg_colour = 0xB800;
inline constexpr unsigned video_seg_mono = 0xB000;
inline constexpr int video_page_bytes = 4096;
inline constexpr int video_pages = 8;
inline constexpr int video_memory_bytes = video_page_bytes * video_pages;
inline constexpr int video_rows = 25;
inline constexpr int video_cols = 80;

// Equipment word (0040h:0010h) bits 4-5: the initial video mode.
inline constexpr int equip_video_mask = 0x30;
inline constexpr int equip_video_colour80 = 0x20;
inline constexpr int equip_video_mono = 0x30;

struct VideoOps {
    // 00h: sets the mode (0-3, 7) and clears the screen; page 0 active.
    void (*set_mode)(const Machine* m, int mode);
    // 01h: cursor shape, start and end scan line (start 20h hides it).
    void (*set_cursor_shape)(const Machine* m, int start, int end);
    // 02h: cursor position of a page (0-7).
    void (*set_cursor)(const Machine* m, int page, int row, int col);
    // 03h: cursor position of a page and the cursor shape.
    void (*get_cursor)(const Machine* m, int page, int* row, int* col, int* start, int* end);
    // 05h: the page shown.
    void (*select_page)(const Machine* m, int page);
    // 0Ah: character at the page's cursor; attribute and cursor unchanged.
    void (*write_char)(const Machine* m, int page, int ch);
    // 0Eh: teletype: bell, backspace, CR and LF act, the cursor advances,
    // the screen scrolls up at the bottom (the new row keeps the attribute
    // of the cell the cursor was on).
    void (*teletype)(const Machine* m, int page, int ch);
    // 0Fh: mode, columns and active page.
    void (*get_mode)(const Machine* m, int* mode, int* columns, int* page);
    // The equipment word of the BIOS data area.
    int (*equipment)(const Machine* m);
    // Screen memory of a segment (B800h or B000h), video_memory_bytes long;
    // null for any other segment.
    unsigned char* (*memory)(const Machine* m, unsigned segment);
    // Shows the screen to the user from now on (a full-screen program's
    // start): 0, or -1 with the reason in why when this machine's screen
    // cannot be shown (no terminal, or one that cannot address the cursor).
    int (*open)(const Machine* m, char* why, int n);
    // Whether what the screen showed stays in view once the program has
    // ended: 0 where the screen goes with the program (the host gives the
    // terminal back), 1 where it stays (the simulated screen, read back).
    int (*stays)(const Machine* m);
    // Gives the screen back at the program's end: the last showing, then the
    // terminal in its own modes again (the host).  Null where the screen
    // needs no giving back; the screen may be opened again after.
    void (*close)(const Machine* m);
};

inline void video_set_mode(int mode) {
    machine().video->set_mode(&machine(), mode);
}
inline void video_set_cursor_shape(int start, int end) {
    machine().video->set_cursor_shape(&machine(), start, end);
}
inline void video_set_cursor(int page, int row, int col) {
    machine().video->set_cursor(&machine(), page, row, col);
}
inline void video_get_cursor(int page, int* row, int* col, int* start, int* end) {
    machine().video->get_cursor(&machine(), page, row, col, start, end);
}
inline void video_select_page(int page) {
    machine().video->select_page(&machine(), page);
}
inline void video_write_char(int page, int ch) {
    machine().video->write_char(&machine(), page, ch);
}
inline void video_teletype(int page, int ch) {
    machine().video->teletype(&machine(), page, ch);
}
inline void video_get_mode(int* mode, int* columns, int* page) {
    machine().video->get_mode(&machine(), mode, columns, page);
}
inline int bios_equipment() {
    return machine().video->equipment(&machine());
}
inline unsigned char* video_memory(unsigned segment) {
    return machine().video->memory(&machine(), segment);
}
inline int video_stays() {
    return machine().video->stays(&machine());
}
inline int video_open(char* why, int n) {
    return machine().video->open(&machine(), why, n);
}
inline void video_close() {
    if (machine().video->close) machine().video->close(&machine());
}

}  // namespace pc
