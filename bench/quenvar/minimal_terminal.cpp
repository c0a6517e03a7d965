// The baseline of the start-up benchmark: starts the terminal library the
// converter's presenter uses, shows one line and waits for a key.
#include <curses.h>

#include <clocale>

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    mvaddstr(20, 9, "Press up- or down-arrow, or initial letter, then press Enter.");
    refresh();
    getch();
    endwin();
    return 0;
}
