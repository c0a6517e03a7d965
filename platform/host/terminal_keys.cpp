// Curses function keys to BIOS key codes (scan code x 256, character 0).
#include <curses.h>

#include "platform/host/terminal.h"

namespace pc::host {

// Turns a curses key into a scan code in the high byte and a character in the low byte. KEY_F
// values are consecutive, so a block of ten keys needs only an offset: KEY_F(3) gives 0x3B + 2 =
// 0x3D, hence 0x3D00.
int key_code_for_curses(int key) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return (0x3B + key - KEY_F(1)) << 8;
    if (key >= KEY_F(13) && key <= KEY_F(22)) return (0x54 + key - KEY_F(13)) << 8;  // Shift-F1..
    if (key >= KEY_F(25) && key <= KEY_F(34)) return (0x5E + key - KEY_F(25)) << 8;  // Ctrl-F1..
    switch (key) {
        // Continuing the F1 run would give 0x45 here, so F11 and F12 need codes of their own.
        case KEY_F(11):
            return 0x8500;
        case KEY_F(12):
            return 0x8600;
        case KEY_UP:
            return 0x4800;
        case KEY_DOWN:
            return 0x5000;
        case KEY_LEFT:
            return 0x4B00;
        case KEY_RIGHT:
            return 0x4D00;
        case KEY_HOME:
            return 0x4700;
        case KEY_END:
            return 0x4F00;
        case KEY_PPAGE:
            return 0x4900;
        case KEY_NPAGE:
            return 0x5100;
        case KEY_IC:
            return 0x5200;
        case KEY_DC:
            return 0x5300;
        case KEY_B2:
            return 0x4C00;  // keypad centre
        // Unlike the extended keys, Backspace and Enter carry a character, which line input tests
        // in the low byte.
        case KEY_BACKSPACE:
            return 0x0E08;
        case KEY_ENTER:
            return 0x1C0D;
        case KEY_BTAB:
            return 0x0F00;  // Shift-Tab
        // KEY_F(23) and KEY_F(24), between the blocks, also end here.
        default:
            return 0;
    }
}

}  // namespace pc::host
