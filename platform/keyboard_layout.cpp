// The US keyboard layout: which key, by scan code, types each character.
// The scan codes are those of the PC/AT keyboard in its BIOS translation.
#include "platform/keyboard.h"

namespace pc {

// Scan codes of the keys of the typing area, row by row, each with its
// unshifted and shifted character.
struct LayoutKey {
    unsigned char scan;
    char plain, shifted;
};

static const LayoutKey layout[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

static int scan_of(int ch) {
    for (const LayoutKey& k : layout)
        if (k.plain == ch || k.shifted == ch) return k.scan;
    return 0;
}

int key_code_for_char(int ch) {
    ch &= 0xFF;
    switch (ch) {
        case 0x1B:
            return 0x011B;  // Escape
        case 0x0D:
            return 0x1C0D;  // Enter
        case 0x0A:
            return 0x1C0A;  // Ctrl-Enter
        case 0x08:
            return 0x0E08;  // Backspace
        case 0x7F:
            return 0x0E7F;  // Ctrl-Backspace
        case 0x09:
            return 0x0F09;  // Tab
        case 0x00:
            return 0x0300;  // Ctrl-2
        case 0x1C:
            return 0x2B1C;  // Ctrl-backslash
        case 0x1D:
            return 0x1B1D;  // Ctrl-]
        case 0x1E:
            return 0x071E;  // Ctrl-6
        case 0x1F:
            return 0x0C1F;  // Ctrl-minus
        default:
            break;
    }
    if (ch >= 0x01 && ch <= 0x1A) return scan_of('a' + ch - 1) << 8 | ch;  // Ctrl-letters
    int scan = ch < 0x80 ? scan_of(ch) : 0;
    return scan ? (scan << 8 | ch) : 0;
}

int key_code_for_alt(int letter) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    if (letter < 'a' || letter > 'z') return 0;
    return scan_of(letter) << 8;
}

}  // namespace pc
