// The video BIOS of a PC over screen memory held in the program: modes,
// pages, cursors and teletype output, shared by the host machine (whose
// presenter shows the memory on the terminal) and the simulated one.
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

}  // namespace pc
