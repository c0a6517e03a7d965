// The presenter: shows the PC's text screen on the terminal through
// ncursesw (terminfo, colours, input decoding) and turns the terminal's
// keys into BIOS key codes.  Only cells that changed since the last showing
// are sent.  The terminal's modes, cursor and colours are restored when the
// program closes its screen, or SIGINT, SIGTERM, SIGHUP or SIGQUIT ends it,
// and while it is stopped (SIGTSTP); SIGCONT takes the terminal again.  The
// signal handlers only record the signal: it is acted on at the next key
// wait or showing, in the program's own flow.
#pragma once

#include <cstdio>
#include <cwchar>
#include <deque>

struct screen;  // curses's SCREEN

namespace pc::host {

// What to show: one page of 25 rows of cells (character, attribute).
struct TerminalView {
    const unsigned char* cells;
    int cols;  // 80, or 40 in modes 0 and 1
    int cursor_row, cursor_col;
    bool cursor_visible;
    bool mono;  // monochrome attributes: underline, bright, reverse, hidden
};

// A terminal the presenter has taken: the curses screen over it, what it
// shows cell by cell, and the keys read ahead.  Every function below acts on
// the one it is given.
struct Terminal {
    ::screen* screen = nullptr;
    FILE* in_file = nullptr;  // copies of the descriptors curses reads and writes
    FILE* out_file = nullptr;
    bool active = false;
    bool suspended = false;  // given back while a program runs
    bool colours = false;
    bool bright = false;  // 16 terminal colours: bright foregrounds need no bold
    int cursor_mode = -1;  // as last set: 0 hidden, 1 shown, -1 not known
    bool message_shown = false;  // the message for a terminal too small
    unsigned shown[25][80]{};  // character | attribute << 8 | mono << 16, as on the terminal
    std::deque<int> held;  // keys read ahead, not yet delivered
    TerminalView last{};
    bool have_last = false;
    bool utf8 = true;  // the locale writes Unicode; else line drawing goes by the terminal's own set
    bool pumping = false;  // reading input, which redraws through terminal_show after a resize
};

// Takes over the terminal on the two descriptors; term null for $TERM.
// false, with the reason in why, when it is no terminal that can show a
// full screen (TERM unset, unknown, or one that cannot move the cursor).
bool terminal_start(Terminal& t, int in_fd, int out_fd, const char* term, char* why, int n);
bool terminal_active(const Terminal& t);
// The terminal shows the 16 colours (else the display counts as monochrome).
bool terminal_has_colours(const Terminal& t);
// Shows the view, sending only what changed.  A terminal smaller than the
// screen gets a message instead, until it is large enough again.
void terminal_show(Terminal& t, const TerminalView& v);
void terminal_beep(Terminal& t);
// While the terminal is smaller than the screen last shown: shows the
// message and holds the program (keys typed meanwhile are kept for later).
void terminal_wait_visible(Terminal& t);
// Forgets what the terminal shows: the next showing sends every cell.
void terminal_repaint(Terminal& t);
// The next key as a BIOS key code.  wait: block until one comes (keys
// typed while the terminal is too small are held back); else -1 when none
// waits.  -1 also when input has ended.
int terminal_key(Terminal& t, bool wait);
// Gives the terminal back to its own modes (a program is run, the process
// stops) and takes it again, redrawing everything.
void terminal_suspend(Terminal& t);
void terminal_resume(Terminal& t);
// Gives the terminal back for good and lets go of the curses screen.
void terminal_stop(Terminal& t);

// Whether the terminal type (null or empty: unset) can show a full screen
// on out_fd; false with the reason in why.
bool terminal_type_usable(const char* term, int out_fd, char* why, int n);

// The key code of a curses key (KEY_*), 0 when it has none.
int key_code_for_curses(int key);

}  // namespace pc::host
