// Windows: framed rectangles over a stack of saved screen areas (the
// SaveStack), closed in the reverse order of opening.
#pragma once

#include <cstdint>

// One block obtained once: a zero length word at the bottom, then records
// of a 6-byte header (top, left, bottom, right, cursor column, cursor row),
// the cells row by row, and a 2-byte length (low byte first) = cells + 8.
// Menus push onto it too.  A ScreenState holds one.
struct SaveStack {
    unsigned char* base = nullptr;
    unsigned char* top = nullptr;  // null until win_buffer_init
    unsigned char* end = nullptr;
};

struct WindowDesc {
    std::int16_t frame_style;  // draw_box style; 0 no visible frame
    const char* title;         // on the top border; "" none
    std::int16_t title_col;    // from the left border; -1 half the inner width
    std::int16_t escape_ok;
    std::int16_t tone_on_open;
    std::int16_t has_field;  // 0 or 1: an input field below the lines
    std::int16_t no_wait;    // return as soon as drawn
    std::int16_t tone_on_refusal;
    const char* keys;  // accepted answers; "" any key
    char default_key;  // answer for Enter; 0 none
    std::int16_t row, col;
    std::int16_t frame_attr;
    std::int16_t line_count;  // 0-20
    const char* lines[20];
    std::int16_t text_attr;
    std::int16_t field_attr;
    char* field;  // edited in place
    std::int16_t field_width;
    std::int16_t inner_width;  // computed by win_open
};

// Defaults of the message and error windows.  A ScreenState holds them.
struct WindowAttrs {
    std::int16_t win_msg_text_attr = 0x07;
    std::int16_t win_msg_frame_attr = 0x07;
    std::int16_t win_err_text_attr = 0x70;
    std::int16_t win_err_frame_attr = 0x70;
    std::int16_t win_msg_tone = 0;
    std::int16_t win_err_tone = 1;
};

struct ScreenState;

// The save stack's block: size bytes, a block made before given back.
int win_buffer_init(ScreenState* s, int size);  // nonzero on success
void win_buffer_free(ScreenState* s);
int win_save_rect(ScreenState* s, int top, int left, int bottom, int right);  // 1, or 0 when full
int win_save_rect_page(ScreenState* s, int top, int left, int bottom, int right, int page);
int win_restore_rect(ScreenState* s);  // the saved cursor as row * 256 + column
int win_restore_rect_page(ScreenState* s, int page);
void win_init(ScreenState* s, WindowDesc* w, int count);
int win_open(ScreenState* s, WindowDesc* w);  // 1, or 0 when the SaveStack is full
int win_draw_run(ScreenState* s, WindowDesc* w);
int win_show(ScreenState* s, int row, int col, WindowDesc* w);
int win_message(ScreenState* s, int row, int col, WindowDesc* w);
int win_error(ScreenState* s, int row, int col, WindowDesc* w);
int win_ask_yn(ScreenState* s, int row, int col, WindowDesc* w);
void win_clear_area(WindowDesc* w);
