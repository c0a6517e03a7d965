// Menus: up to 12 items with a highlighted bar, vertical or horizontal,
// moved by arrows or initial letters, ended by Enter, Escape, the F-keys and
// Alt-letters the descriptor names.  The descriptor's MenuState tells how
// a run ended.
#pragma once

#include <cstdint>

#include "toolkit/screen/keys.h"

struct MenuItem {
    const char* text;  // "" or blank: a separator
    std::int16_t unhighlight_chosen;
    std::int16_t erase_help_chosen;
    const char* desc;
    std::int16_t desc_col;    // from the menu's inner left
    std::int16_t desc_width;  // 0: no description
    std::int16_t bar_col;     // horizontal menus
    std::int16_t opens_pulldown;
};

// How a menu's last run ended, kept in its descriptor.
// menu_end_key: Enter (0Dh), Escape (1Bh), the upper-case letter of an item
// chosen by its letter, or the whole key of an F-key, an Alt-letter or a
// sideways arrow; menu_step moves by it and leaves Enter.
// menu_exit_by_command: 1 when an Alt-letter or a sideways arrow ended it;
// menu_step keeps it only on an item that opens a pull-down.
struct MenuState {
    KeyCode menu_end_key = 0;
    int menu_exit_by_command = 0;
};

struct MenuDesc {
    std::int16_t item_attr;
    std::int16_t letter_attr;
    std::int16_t frame_attr;
    std::int16_t bar_attr;
    std::int16_t help_attr;
    std::int16_t bar_title_attr;
    std::int16_t desc_attr;
    std::int16_t horizontal;
    std::int16_t sideways_exit;
    std::int16_t frame_style;
    std::int16_t top_rule;
    const char* title;
    std::int16_t current;
    std::int16_t escape_ok;
    std::int16_t select_on_letter;
    std::int16_t fkey_mask;       // bit n: F(n+1) ends the menu
    std::int16_t bar_width_mode;  // 0 text, 1 longest text, 2 menu width
    std::int16_t keep_help_count;
    std::int16_t display_only;
    MenuItem items[12];
    std::int16_t row, col;
    std::int16_t title_col;  // -1 automatic
    std::int16_t item_count;
    std::int16_t help_row, help_col;
    std::int16_t help_count;
    const char* help[20];
    const KeyCode* keep_help;
    const char* alt_letters;
    char letters[13];        // rebuilt by menu_run
    std::int16_t width;      // vertical: inner width, by menu_open
    std::int16_t longest;    // by menu_open
    std::int16_t bar_width;  // horizontal: set by the caller
    MenuState state;         // by menu_run and menu_step
};

void menu_init(MenuDesc* m, int menus, int items);
struct ScreenState;

int menu_open(ScreenState* s, MenuDesc* m);  // 1, or 0 when the SaveStack is full
int menu_run(ScreenState* s, MenuDesc* m);   // the current item
int menu_step(MenuDesc* m);
int menu_item_is(const char* s, const MenuDesc* m);
