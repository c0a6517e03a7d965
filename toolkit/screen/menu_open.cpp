// Menus: defaults, sizing, letters and the bar.
#include <cstring>

#include "toolkit/screen/menu.h"
#include "toolkit/screen/menu_draw.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"


static int upper(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// The items a menu shows: its count held to 1..12.
static int shown_items(const MenuDesc* m) {
    return m->item_count < 1 ? 1 : (m->item_count > 12 ? 12 : m->item_count);
}

// A null text counts as empty, which lets the callers treat it as a separator.
int menu_text_length(const MenuItem* item) {
    return item->text ? static_cast<int>(std::strlen(item->text)) : 0;
}

// On a display that is not monochrome the attribute fields keep what they held, so the caller sets
// them. Position, item count, title column and help lines are left to the caller on either
// display.
void menu_init(MenuDesc* m, int menus, int items) {
    if (items > 12) items = 12;
    for (int n = 0; n < menus; ++n, ++m) {
        if (display_is_mono()) {
            m->item_attr = 7;
            m->letter_attr = 15;
            m->frame_attr = 7;
            m->bar_attr = 0x70;
            m->help_attr = 15;
            m->bar_title_attr = 7;
            m->desc_attr = m->item_attr;
        }
        m->horizontal = 0;
        m->sideways_exit = 0;
        m->frame_style = 1;
        m->top_rule = 0;
        m->title = "";
        m->current = 0;
        m->escape_ok = 1;
        m->select_on_letter = 1;
        m->fkey_mask = 0;
        m->bar_width_mode = 0;
        m->keep_help_count = 0;
        m->display_only = 0;
        m->alt_letters = "";
        for (int i = 0; i < items; ++i) {
            MenuItem& it = m->items[i];
            it.text = "";
            it.unhighlight_chosen = 0;
            it.erase_help_chosen = 1;
            it.desc = "";
            it.desc_col = 0;
            it.desc_width = 0;
            it.bar_col = 0;
            it.opens_pulldown = 0;
        }
    }
}

int menu_open(ScreenState* s, MenuDesc* m) {
    int framed = m->frame_style != 0;
    int count = shown_items(m);
    int bottom, right;
    if (m->horizontal) {
        bottom = m->row + 2 * framed;
        right = m->col + m->bar_width - 1;
    } else {
        int longest = 0, width = 0;
        for (int i = 0; i < count; ++i) {
            const MenuItem& it = m->items[i];
            int len = menu_text_length(&it);
            if (len == 0) continue;
            if (len > longest) longest = len;
            int need = it.desc_width > 0 ? it.desc_col + it.desc_width + 1 : len;
            if (len > need) need = len;  // a text longer than its description's column
            if (need > width) width = need;
        }
        int title = m->title ? static_cast<int>(std::strlen(m->title)) : 0;
        if (title > width) width = title;
        m->longest = static_cast<std::int16_t>(longest);
        m->width = static_cast<std::int16_t>(width);
        bottom = m->row + 2 * framed + count - 1;
        right = m->col + 2 * framed + width - 1;
    }
    if (!win_save_rect(s, m->row, m->col, bottom, right)) return 0;
    clear_rect(m->row, m->col, bottom, right, m->item_attr);
    return 1;
}

// f->letter keeps one entry per item, zeros included, while m->letters packs the non-zero ones
// into a string for searching. Positions in the two therefore differ once there is a separator. At
// most 12 letters are stored, so the closing zero fits in the 13 bytes.
void menu_frame_make(MenuDesc* m, MenuFrame* f) {
    int framed = m->frame_style != 0;
    f->row = m->row + framed;
    f->col = m->col + framed;
    f->count = shown_items(m);
    int n = 0;
    for (int i = 0; i < f->count; ++i) {
        const char* t = m->items[i].text ? m->items[i].text : "";
        int off = 0;
        while (t[off] == ' ') ++off;
        // For an empty or all-blank text the scan stops at the closing zero, and that zero becomes
        // the letter that marks a separator.
        f->letter[i] = static_cast<char>(upper(static_cast<unsigned char>(t[off])));
        f->offset[i] = off;
        if (f->letter[i]) m->letters[n++] = f->letter[i];
    }
    m->letters[n] = 0;
}

// Where item i's text starts on the screen.
static void item_place(const MenuDesc* m, const MenuFrame* f, int i, int* row, int* col) {
    if (m->horizontal) {
        *row = f->row;
        *col = f->col + m->items[i].bar_col;
    } else {
        *row = f->row + i;
        *col = f->col;
    }
}

// Cells the bar covers on item i.
static int bar_length(const MenuDesc* m, int i) {
    // The wider modes rely on the sizes menu_open stored and apply to vertical menus only; a
    // horizontal bar is as long as its text.
    int len = menu_text_length(&m->items[i]);
    if (m->horizontal) return len;
    if (m->bar_width_mode == 1) return m->longest;
    if (m->bar_width_mode == 2) return m->width;
    return len;
}

void menu_bar_put(const MenuDesc* m, const MenuFrame* f) {
    int i = m->current, row, col;
    // An index outside the shown items is ignored, so no cells outside the menu are painted.
    if (i < 0 || i >= f->count) return;
    item_place(m, f, i, &row, &col);
    set_attr_run(m->bar_attr, row, col, bar_length(m, i));
}

void menu_bar_remove(const MenuDesc* m, const MenuFrame* f, int i) {
    int row, col;
    if (i < 0 || i >= f->count) return;
    item_place(m, f, i, &row, &col);
    // Over the whole bar, which in the wider bar modes runs past the text.
    int len = menu_text_length(&m->items[i]);
    int bar = bar_length(m, i);
    // The item attribute goes on first and wipes the letter's colour along with the bar; the
    // initial is then painted back at its offset past the leading blanks.
    set_attr_run(m->item_attr, row, col, bar > len ? bar : len);
    if (f->letter[i]) set_attr_run(m->letter_attr, row, col + f->offset[i], 1);
}
