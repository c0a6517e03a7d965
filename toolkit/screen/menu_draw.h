// Pieces shared by the menu operations: item letters and the bar.
#pragma once

#include "toolkit/screen/menu.h"

// One menu's working geometry for a run: the origin of the items (one row
// lower and one column further right in a framed menu), and each item's
// initial letter (0 for a separator) and its offset in the text.
struct MenuFrame {
    int row, col;
    int count;
    char letter[12];
    int offset[12];
};

void menu_frame_make(MenuDesc* m, MenuFrame* f);
int menu_text_length(const MenuItem* item);
void menu_bar_put(const MenuDesc* m, const MenuFrame* f);
void menu_bar_remove(const MenuDesc* m, const MenuFrame* f, int item);
