// The presenter: shows the PC's text screen on the terminal through
// ncursesw (terminfo, colours, input decoding) and turns the terminal's
// keys into BIOS key codes.  Only cells that changed since the last showing
// are sent.  The terminal's modes, cursor and colours are restored when the
// program ends, by its own exit or by SIGINT, SIGTERM, SIGHUP or SIGQUIT.
#pragma once

#include <cwchar>

namespace pc::host {

// What to show: one page of 25 rows of cells (character, attribute).
struct TerminalView {
    const unsigned char* cells;
    int cols;  // 80, or 40 in modes 0 and 1
    int cursor_row, cursor_col;
    bool cursor_visible;
    bool mono;  // monochrome attributes: underline, bright, reverse, hidden
};

// Takes over the terminal on the two descriptors; term null for $TERM.
// false when it is no terminal curses can drive.
bool terminal_start(int in_fd, int out_fd, const char* term);
bool terminal_active();
// The terminal shows the 16 colours (else the display counts as monochrome).
bool terminal_has_colours();
// Shows the view, sending only what changed.  A terminal smaller than the
// screen gets a message instead, until it is large enough again.
void terminal_show(const TerminalView& v);
void terminal_beep();
// Forgets what the terminal shows: the next showing sends every cell.
void terminal_repaint();
// The next key as a BIOS key code.  wait: block until one comes (keys
// typed while the terminal is too small are held back); else -1 when none
// waits.  -1 also when input has ended.
int terminal_key(bool wait);
// Gives the terminal back to its own modes (a program is run, the process
// stops) and takes it again, redrawing everything.
void terminal_suspend();
void terminal_resume();
void terminal_stop();

// Code page 437 glyphs, and the character of a glyph (-1 when none).
wchar_t cp437_glyph(unsigned char ch);
int cp437_from_unicode(wchar_t wc);

// The key code of a curses key (KEY_*), 0 when it has none.
int key_code_for_curses(int key);

}  // namespace pc::host
