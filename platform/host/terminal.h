// The presenter: shows the PC's text screen on the terminal through
// ncursesw (terminfo, colours, input decoding) and turns the terminal's
// keys into BIOS key codes.  Only cells that changed since the last showing
// are sent.  The terminal's modes, cursor and colours are restored when the
// program ends, by its own exit or by SIGINT, SIGTERM, SIGHUP or SIGQUIT, and
// while it is stopped (SIGTSTP); SIGCONT takes the terminal again.  The
// signal handlers only record the signal: it is acted on at the next key
// wait or showing, in the program's own flow.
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
// false, with the reason in why, when it is no terminal that can show a
// full screen (TERM unset, unknown, or one that cannot move the cursor).
bool terminal_start(int in_fd, int out_fd, const char* term, char* why, int n);
bool terminal_active();
// The terminal shows the 16 colours (else the display counts as monochrome).
bool terminal_has_colours();
// Shows the view, sending only what changed.  A terminal smaller than the
// screen gets a message instead, until it is large enough again.
void terminal_show(const TerminalView& v);
void terminal_beep();
// While the terminal is smaller than the screen last shown: shows the
// message and holds the program (keys typed meanwhile are kept for later).
void terminal_wait_visible();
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

// Whether the terminal type (null or empty: unset) can show a full screen
// on out_fd; false with the reason in why.
bool terminal_type_usable(const char* term, int out_fd, char* why, int n);

// The key code of a curses key (KEY_*), 0 when it has none.
int key_code_for_curses(int key);

}  // namespace pc::host
