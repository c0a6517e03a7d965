// The video BIOS over screen memory: see video_bios.h.
#include "platform/video_bios.h"

#include <cstring>

#include "platform/bios_disk.h"

namespace pc {

// Carries out the text-mode video services on a VideoBios record. video_bios_reset gives it a
// starting state by way of video_bios_set_mode; the mode then decides the column count and page
// size that the other functions work with. The drawing functions find their cells through
// video_bios_page and do nothing when it answers null, then index by that page's own cursor.
static void blank(unsigned char* p, int cells, int attr) {
    for (int i = 0; i < cells; ++i) p[2 * i] = ' ', p[2 * i + 1] = static_cast<unsigned char>(attr);
}

bool video_bios_text_mode(int mode) {
    return (mode >= 0 && mode <= 3) || mode == 7;
}

// Any mode other than 0 and 1 answers 80, even one without a text screen, so this is no test for a
// text mode.
int video_bios_columns(int mode) {
    return (mode == 0 || mode == 1) ? 40 : 80;
}

int video_bios_page_bytes(int mode) {
    if (!video_bios_text_mode(mode)) return 0;
    // A 40-column page needs 25 * 40 * 2 = 2000 bytes and an 80-column page 4000; the sizes round
    // these up to 2048 and 4096.
    return video_bios_columns(mode) == 40 ? 2048 : video_page_bytes;
}

void video_bios_reset(VideoBios& v, bool mono) {
    v.equipment = (mono ? equip_video_mono : equip_video_colour80) | 0x01;  // diskettes present
    v.bells = 0;
    video_bios_set_mode(v, mono ? 7 : 3);
}

void video_bios_set_mode(VideoBios& v, int mode) {
    // Bit 7 is a flag, not part of the mode: 0x83 sets mode 3 and leaves the cells as they were.
    v.mode = mode & 0x7F;
    v.page = 0;
    std::memset(v.cursor, 0, sizeof v.cursor);
    bool mono = v.mode == 7;
    v.shape_start = mono ? 11 : 6;
    v.shape_end = mono ? 12 : 7;
    if (!(mode & 0x80)) blank(v.memory, video_memory_bytes / 2, 0x07);  // bit 7 keeps memory
}

unsigned char* video_bios_page(VideoBios& v, int page) {
    int bytes = video_bios_page_bytes(v.mode);
    if (bytes == 0 || page < 0 || page >= video_pages) return nullptr;
    return v.memory + page * bytes;
}

// The position is cut to a byte but not held to the screen: row 30 is stored as it is. write_char
// then writes nothing, while teletype pulls the cursor back to the last row.
void video_bios_set_cursor(VideoBios& v, int page, int row, int col) {
    if (page < 0 || page >= video_pages) return;
    v.cursor[page][0] = row & 0xFF;
    v.cursor[page][1] = col & 0xFF;
}

void video_bios_set_cursor_shape(VideoBios& v, int start, int end) {
    v.shape_start = start & 0xFF;
    v.shape_end = end & 0xFF;
}

void video_bios_get_cursor(const VideoBios& v, int page, int* row, int* col, int* start,
                           int* end) {
    bool ok = page >= 0 && page < video_pages;
    *row = ok ? v.cursor[page][0] : 0;
    *col = ok ? v.cursor[page][1] : 0;
    *start = v.shape_start;
    *end = v.shape_end;
}

void video_bios_select_page(VideoBios& v, int page) {
    if (page >= 0 && page < video_pages) v.page = page;
}

unsigned char* video_bios_memory(VideoBios& v, unsigned segment) {
    return (segment == video_seg_colour || segment == video_seg_mono) ? v.memory : nullptr;
}

int video_bios_equipment(const Machine* m, const VideoBios& v) {
    return (v.equipment & equip_video_mask) | m->bios_disk->equipment(m);
}

void video_bios_write_char(VideoBios& v, int page, int ch) {
    unsigned char* p = video_bios_page(v, page);
    int cols = video_bios_columns(v.mode);
    // This test also guards the cursor lookup below, since a page out of range gives null.
    if (!p) return;
    int row = v.cursor[page][0], col = v.cursor[page][1];
    if (row >= video_rows || col >= cols) return;  // off the screen: nothing to write
    // Only the even byte, the character, changes. In 80 columns, row 10, column 10 lies at (10 *
    // 80 + 10) * 2 = 1620.
    p[(row * cols + col) * 2] = static_cast<unsigned char>(ch);
}

// Scrolls the page up one row; the new bottom row takes attr.
static void scroll_up(unsigned char* p, int cols, int attr) {
    int row_bytes = cols * 2;
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(p, p + row_bytes, static_cast<size_t>(row_bytes * (video_rows - 1)));
    blank(p + row_bytes * (video_rows - 1), cols, attr);
}

void video_bios_teletype(VideoBios& v, int page, int ch) {
    unsigned char* p = video_bios_page(v, page);
    if (!p) return;
    int cols = video_bios_columns(v.mode);
    // row and col refer to the stored cursor, so each early return below leaves the new position
    // in place.
    int& row = v.cursor[page][0];
    int& col = v.cursor[page][1];
    if (row >= video_rows) row = video_rows - 1;
    if (col >= cols) col = cols - 1;
    ch &= 0xFF;
    switch (ch) {
        case 0x07:
            ++v.bells;
            return;
        case 0x08:
            if (col > 0) --col;
            return;
        case 0x0D:
            col = 0;
            return;
        case 0x0A:
            break;
        default:
            p[(row * cols + col) * 2] = static_cast<unsigned char>(ch);
            // Only a full row leaves the switch here, to share the line feed's step down; a line
            // feed itself keeps the column.
            if (++col < cols) return;
            col = 0;
    }
    // A line feed, or the end of a row: the next row, scrolling at the bottom
    // with the attribute under the cursor, as the BIOS does.
    if (row < video_rows - 1) {
        ++row;
        return;
    }
    // After a wrap col is already 0, so the attribute comes from the first cell of the bottom row;
    // after a line feed it comes from the cell at the cursor's column.
    scroll_up(p, cols, p[(row * cols + col) * 2 + 1]);
}

}  // namespace pc
