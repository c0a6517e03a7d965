// Windows: sizing, drawing, the interaction they run, and their defaults.
#include <cstring>

#include "toolkit/screen/field.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"
#include "toolkit/text/text_ops.h"

// Sizes, draws and runs a framed window described by a WindowDesc. win_show places it, win_open
// measures it and saves the screen beneath, win_draw_run paints it and collects the answer, and
// then the saved area is put back and the description reset. The message, error and yes/no forms
// only fill in attributes, tone or keys before handing over to win_show. The geometry helpers
// depend on inner_width, so it must be computed before right_col is used.
static int length(const char* s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

// Clamped to 0-20 because lines holds 20 pointers; every loop and height calculation goes through
// here.
static int line_count(const WindowDesc* w) {
    return w->line_count < 0 ? 0 : (w->line_count > 20 ? 20 : w->line_count);
}

// The longest of the lines and the title.
static int text_width(const WindowDesc* w) {
    int width = length(w->title);
    for (int i = 0; i < line_count(w); ++i)
        if (length(w->lines[i]) > width) width = length(w->lines[i]);
    return width;
}

static int bottom_row(const WindowDesc* w) {
    return w->row + w->has_field + line_count(w) + 1;
}
// With column 20 and a longest text of 10, inner_width is 12 and the right border falls on 33.
// Text starts at 22, leaving one blank on each side.
static int right_col(const WindowDesc* w) {
    return w->col + w->inner_width + 1;
}

void win_init(ScreenState* s, WindowDesc* w, int count) {
    for (int i = 0; i < count; ++i, ++w) {
        // Only a monochrome display has its attributes forced; otherwise those in the description
        // and the defaults stay as they are.
        if (display_is_mono()) {
            s->windows.win_msg_text_attr = s->windows.win_msg_frame_attr = 0x07;
            s->windows.win_err_text_attr = s->windows.win_err_frame_attr = 0x70;
            w->frame_attr = 0x07;
            w->text_attr = 0x07;
            w->field_attr = 0x70;
        }
        w->frame_style = 1;
        w->title = "";
        w->escape_ok = 1;
        w->tone_on_open = 0;
        w->has_field = 0;
        w->tone_on_refusal = 1;
        w->keys = "";
        w->default_key = 0;
    }
}

int win_open(ScreenState* s, WindowDesc* w) {
    int width = text_width(w);
    if (w->has_field == 1 && w->field_width > width) width = w->field_width;
    w->inner_width = static_cast<std::int16_t>(width + 2);
    // The save must come before the clearing, which overwrites the cells. If it is refused the
    // screen is left untouched.
    if (!win_save_rect(s, w->row, w->col, bottom_row(w), right_col(w))) return 0;
    clear_rect(w->row, w->col, bottom_row(w), right_col(w), w->text_attr);
    return 1;
}

int win_draw_run(ScreenState* s, WindowDesc* w) {
    cursor_show(0);
    draw_box(w->row, w->col, bottom_row(w), right_col(w), w->frame_style, w->frame_attr);
    if (length(w->title) > 0) {
        cursor_set(w->row, w->col + (w->title_col == -1 ? w->inner_width / 2 : w->title_col));
        write_text(w->title, w->frame_attr);
    }
    int row = w->row, col = w->col;
    // Steps inside the border and its blank column; with style 0 the text starts at the window's
    // own corner.
    if (w->frame_style != 0) ++row, col += 2;
    for (int i = 0; i < line_count(w); ++i) {
        cursor_set(row + i, col);
        write_text(w->lines[i] ? w->lines[i] : "", w->text_attr);
    }
    if (w->tone_on_open) tone_error();
    cursor_set(row + line_count(w), col);
    // A field takes precedence over no_wait and keys. The answer is then the first byte of the
    // trimmed text, so an empty field gives 0.
    if (w->has_field == 1 && w->field) {
        field_edit(s, w->field, w->field_width, w->field_attr, w->escape_ok);
        text_trim(w->field);
        return static_cast<unsigned char>(w->field[0]);
    }
    if (w->no_wait) return 0;
    if (length(w->keys) == 0) return key_read(s) & 0xFF;
    char answers[258];
    int n = 0;
    if (w->escape_ok == 1) answers[n++] = 0x1B;
    // Stops at index 257 at the latest, which keeps the final place of the 258 for the terminator.
    for (const char* k = w->keys; *k && n < 257; ++k) answers[n++] = *k;
    answers[n] = 0;
    return key_choose_char(s, answers, static_cast<unsigned char>(w->default_key),
                           w->tone_on_refusal);
}

int win_show(ScreenState* s, int row, int col, WindowDesc* w) {
    w->row = static_cast<std::int16_t>(row);
    w->col = static_cast<std::int16_t>(col);
    int answer = 0;
    if (win_open(s, w)) {
        answer = win_draw_run(s, w);
        // When the keys have ended the program leaves with the screen as
        // it stands.
        if (!s->keys.key_ended) win_restore_rect(s);
    }
    // Done even when the window could not open. Title, keys and field flag are cleared, so a
    // caller must fill them in again before reusing the description.
    win_init(s, w, 1);
    return answer;
}

int win_message(ScreenState* s, int row, int col, WindowDesc* w) {
    w->tone_on_open = s->windows.win_msg_tone;
    w->text_attr = s->windows.win_msg_text_attr;
    w->frame_attr = s->windows.win_msg_frame_attr;
    return win_show(s, row, col, w);
}

int win_error(ScreenState* s, int row, int col, WindowDesc* w) {
    w->tone_on_open = s->windows.win_err_tone;
    w->text_attr = s->windows.win_err_text_attr;
    w->frame_attr = s->windows.win_err_frame_attr;
    return win_show(s, row, col, w);
}

// Escape is accepted as well while escape_ok is 1, so callers may get 0x1B besides the two
// letters.
int win_ask_yn(ScreenState* s, int row, int col, WindowDesc* w) {
    w->keys = "YN";
    return win_message(s, row, col, w);
}

// Redoes the width from the text alone and saves nothing, so the cleared cells cannot be restored
// from the SaveStack.
void win_clear_area(WindowDesc* w) {
    w->inner_width = static_cast<std::int16_t>(text_width(w) + 2);
    clear_rect(w->row, w->col, bottom_row(w), right_col(w), w->text_attr);
}
