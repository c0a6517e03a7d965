// Menus: drawing, the key loop and the ways a run ends.
#include <cstring>
#include <string>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/menu_draw.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"

static int upper(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

static void put_at(int row, int col, int ch) {
    char s[2] = {static_cast<char>(ch), 0};
    cursor_set(row, col);
    write_plain(s);
}

// Uses the same geometry as menu_open: a vertical frame's right edge is col + width + 1, and a
// horizontal frame is three rows high. Anything beyond that would lie outside the saved rectangle.
static void frame_draw(const MenuDesc* m, const MenuFrame* f) {
    int style = m->frame_style;
    int title = m->title ? static_cast<int>(std::strlen(m->title)) : 0;
    if (m->horizontal) {
        draw_box(m->row, m->col, m->row + 2, m->col + m->bar_width - 1, style, m->frame_attr);
        if (title > 0) {
            int at = m->title_col == -1 ? m->bar_width / 2 : m->title_col;
            cursor_set(m->row, m->col + at);
            write_text(m->title, m->bar_title_attr);
        }
        return;
    }
    int right = m->col + m->width + 1;
    draw_box(m->row, m->col, m->row + f->count + 1, right, style, m->frame_attr);
    // A top rule takes the place of the title: the upper corners become tees, joining the frame to
    // a line that runs on to both sides.
    if (m->top_rule > 0) {
        int rule = m->top_rule;
        // The rule chooses single or double for the horizontal stroke of the tee, the frame style
        // for the vertical one.
        int j = (rule == 1 && style == 1) ? 0xC2 : rule == 1 ? 0xD2 : style == 1 ? 0xD1 : 0xCB;
        put_at(m->row, m->col, j);
        put_at(m->row, right, j);
        // draw_box has already drawn the top edge in the frame's own style, so it is drawn over
        // only when the rule differs.
        if (rule != style && m->width > 0)
            fill_rect(m->row, m->col + 1, m->row, right - 1, rule == 1 ? 0xC4 : 0xCD,
                      m->frame_attr);
    } else if (title > 0) {
        int at = m->title_col == -1 ? (m->width - title) / 2 : m->title_col;
        cursor_set(m->row, m->col + at);
        write_text(m->title, m->frame_attr);
    }
}

// Draws texts, descriptions and separators but leaves the current item without its attributes, so
// menu_bar_put has to follow.
static void items_draw(const MenuDesc* m, const MenuFrame* f) {
    bool framed = m->frame_style != 0;
    for (int i = 0; i < f->count; ++i) {
        const MenuItem& it = m->items[i];
        int len = menu_text_length(&it);
        int row = m->horizontal ? f->row : f->row + i;
        int col = m->horizontal ? f->col + it.bar_col : f->col;
        if (f->letter[i]) {
            cursor_set(row, col);
            write_plain(it.text);
            if (i != m->current) {
                set_attr_run(m->item_attr, row, col, m->horizontal ? len : m->width);
                set_attr_run(m->letter_attr, row, col + f->offset[i], 1);
            }
            // Comes after the item attribute, which runs across the full width and would otherwise
            // cover the description's own. The cells are blanked first, so a text reaching past
            // desc_col is cut there.
            if (!m->horizontal && it.desc_width != 0) {
                fill_rect_plain(row, col + it.desc_col, row, col + m->width - 1, ' ');
                cursor_set(row, col + it.desc_col);
                write_text(it.desc ? it.desc : "", m->desc_attr);
            }
        } else if (framed && m->horizontal) {
            // A separator in a framed horizontal menu is a vertical line. The rows above and below
            // the items are the frame's edges, so the line joins them with tees.
            bool single = m->frame_style == 1;
            put_at(row - 1, col, single ? 0xC2 : 0xCB);
            put_at(row, col, 0xB3);
            put_at(row + 1, col, single ? 0xC1 : 0xCA);
        } else if (framed) {
            bool single = m->frame_style == 1;
            // Two cells wider than the inside, starting one column left, so that its ends replace
            // the frame's side strokes with joining pieces: width 6 gives 8 cells.
            std::string rule(static_cast<size_t>(m->width + 2), '\xC4');
            rule.front() = static_cast<char>(single ? 0xC3 : 0xC7);
            rule.back() = static_cast<char>(single ? 0xB4 : 0xB6);
            cursor_set(row, col - 1);
            write_text(rule.c_str(), m->frame_attr);
        }
    }
}

static int help_count(const MenuDesc* m) {
    // Held to the 20 entries of the help array, whatever the caller set.
    return m->help_count < 0 ? 0 : (m->help_count > 20 ? 20 : m->help_count);
}

static void help_draw(const MenuDesc* m) {
    for (int i = 0; i < help_count(m); ++i) {
        cursor_set(m->help_row + i, m->help_col);
        write_text(m->help[i] ? m->help[i] : "", m->help_attr);
    }
}

// Blanks as long as the longest help line, on every help row.
static void help_erase(const MenuDesc* m) {
    size_t longest = 0;
    for (int i = 0; i < help_count(m); ++i)
        if (m->help[i] && std::strlen(m->help[i]) > longest) longest = std::strlen(m->help[i]);
    std::string blanks(longest, ' ');
    for (int i = 0; i < help_count(m); ++i) {
        cursor_set(m->help_row + i, m->help_col);
        write_text(blanks.c_str(), m->help_attr);
    }
}

// The item after (step 1) or before (step -1) the current one, skipping
// separators; the current one when no other item can be highlighted.
static int neighbour(const MenuFrame* f, int current, int step) {
    int i = current;
    for (int n = 0; n < f->count; ++n) {
        // Adding the count keeps the remainder from going negative: stepping back from item 0 of 4
        // gives (0 - 1 + 4) % 4 = 3.
        i = (i + step + f->count) % f->count;
        if (f->letter[i]) return i;
    }
    return current;
}

static void move_to(MenuDesc* m, const MenuFrame* f, int item) {
    // The old bar must go while m->current still names its item; afterwards its place would be
    // unknown.
    menu_bar_remove(m, f, m->current);
    m->current = static_cast<std::int16_t>(item);
    menu_bar_put(m, f);
}

static bool ends_with_choice(const MenuDesc* m) {
    KeyCode k = m->state.menu_end_key;
    return k == 0x0D || (k > 0 && k < 0x100 && std::strchr(m->letters, k) != nullptr);
}

// Reads keys until one ends the menu; leaves it in the menu's end key.
static void key_loop(ScreenState* s, MenuDesc* m, const MenuFrame* f) {
    KeyCode& end = m->state.menu_end_key;
    bool tone_before = false;
    for (;;) {
        if (tone_before) tone_error();
        tone_before = true;
        KeyCode k = key_read(s);
        int c = k & 0xFF;
        if (c == 0x0D) {
            end = 0x0D;
            return;
        }
        if (c == 0x1B) {
            if (!m->escape_ok && !s->keys.key_ended) continue;
            end = 0x1B;
            return;
        }
        if (key_is_fkey(k)) {
            if (!(m->fkey_mask & (1 << ((k >> 8) - 0x3B)))) continue;
            end = k;
            return;
        }
        if (key_is_alt_letter(k)) {
            if (!m->alt_letters || !std::strchr(m->alt_letters, key_alt_letter(k))) continue;
            end = k;
            m->state.menu_exit_by_command = 1;
            return;
        }
        if (!m->horizontal && m->sideways_exit && (k == key_left || k == key_right)) {
            end = k;
            m->state.menu_exit_by_command = 1;
            return;
        }
        bool forward = m->horizontal ? k == key_right : k == key_down;
        bool back = m->horizontal ? k == key_left : k == key_up;
        if (forward || back) {
            move_to(m, f, neighbour(f, m->current, forward ? 1 : -1));
            tone_before = false;
            continue;
        }
        int letter = upper(c);
        if (letter == 0 || !std::strchr(m->letters, letter)) continue;
        bool found = false;
        for (int i = (m->current + 1) % f->count; i != m->current; i = (i + 1) % f->count) {
            if (f->letter[i] == letter) {
                move_to(m, f, i);
                found = true;
                tone_before = false;
                break;
            }
        }
        if (f->letter[m->current] == letter && m->select_on_letter) {
            end = static_cast<KeyCode>(letter);
            return;
        }
        if (!found && !m->select_on_letter) tone_error();  // and again before the next key
    }
}

int menu_run(ScreenState* s, MenuDesc* m) {
    m->state.menu_exit_by_command = 0;
    cursor_show(0);
    MenuFrame f;
    menu_frame_make(m, &f);
    if (m->current < 0 || m->current >= f.count) m->current = 0;
    if (!f.letter[m->current]) m->current = static_cast<std::int16_t>(neighbour(&f, m->current, 1));
    if (m->frame_style != 0) frame_draw(m, &f);
    items_draw(m, &f);
    menu_bar_put(m, &f);
    if (m->display_only) return m->current;
    help_draw(m);
    key_loop(s, m, &f);
    if (s->keys.key_ended) return m->current;  // the screen stays as it stands
    if (ends_with_choice(m)) {
        const MenuItem& it = m->items[m->current];
        if (it.unhighlight_chosen) menu_bar_remove(m, &f, m->current);
        if (it.erase_help_chosen) help_erase(m);
    } else {
        bool keep = false;
        for (int i = 0; m->keep_help && i < m->keep_help_count; ++i)
            if (m->keep_help[i] == m->state.menu_end_key) keep = true;
        if (!keep) help_erase(m);
    }
    return m->current;
}

int menu_step(MenuDesc* m) {
    MenuFrame f;
    menu_frame_make(m, &f);
    if (m->current < 0 || m->current >= f.count) m->current = 0;
    menu_bar_remove(m, &f, m->current);
    int i = m->current;
    KeyCode& end = m->state.menu_end_key;
    if (end == key_right) {
        i = (i + 1) % f.count;
    } else if (end == key_left) {
        i = (i + f.count - 1) % f.count;
    } else {
        int want = key_alt_letter(end);
        for (int j = (i + 1) % f.count; j != i; j = (j + 1) % f.count)
            if (want && f.letter[j] == want) {
                i = j;
                break;
            }
    }
    m->current = static_cast<std::int16_t>(i);
    menu_bar_put(m, &f);
    if (!m->items[i].opens_pulldown) m->state.menu_exit_by_command = 0;
    end = 0x0D;
    return i;
}

// s and t equal, ignoring case and leading and trailing blanks.
static bool same_item(const char* s, const char* t) {
    auto trim = [](const char*& b, const char*& e) {
        while (b < e && *b == ' ') ++b;
        while (e > b && e[-1] == ' ') --e;
    };
    const char *sb = s, *se = s + std::strlen(s), *tb = t, *te = t + std::strlen(t);
    trim(sb, se);
    trim(tb, te);
    // Equal lengths after trimming let the loop below watch the end of one text only.
    if (se - sb != te - tb) return false;
    for (; sb < se; ++sb, ++tb)
        if (upper(static_cast<unsigned char>(*sb)) != upper(static_cast<unsigned char>(*tb)))
            return false;
    return true;
}

// Answers from last_key, which other menus and fields also set, so ask before running another one.
// After Escape, an F-key or an Alt-letter it is 0 whatever the bar is on.
int menu_item_is(const char* s, const MenuDesc* m) {
    if (!ends_with_choice(m) || m->current < 0 || m->current > 11) return 0;
    const char* text = m->items[m->current].text;
    return (text && same_item(s, text)) ? 1 : 0;
}
