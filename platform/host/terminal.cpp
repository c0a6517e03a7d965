// The presenter on ncursesw: see terminal.h.
#include "platform/host/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>

#include "platform/code_page_437.h"
#include "platform/keyboard.h"

namespace pc::host {

namespace {

constexpr int rows = 25;
constexpr unsigned unknown = 0xFFFFFFFFu;  // a cell whose terminal contents are not known

// Signals recorded by the handler and acted on by the program's own flow,
// where curses may be called: the next key wait, pause or showing.
// Once a process, as the signals are: a handler has no way to the
// terminal it concerns.
struct SignalsSeen {
    volatile sig_atomic_t end;  // the signal that ends the program
    volatile sig_atomic_t stop;
    volatile sig_atomic_t cont;
};
SignalsSeen seen{0, 0, 0};

// The PC's colour numbers (blue 1, green 2, cyan 3, red 4, ...) in curses's.
const short curses_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void forget_shown(Terminal& t) {
    for (auto& row : t.shown)
        for (unsigned& c : row) c = unknown;
}

// 129 pairs with 16 colours (1 + bg * 16 + fg), else 64 with bold for the
// bright foregrounds, numbered so that light grey on black is pair 0.
short pair_of(const Terminal& t, int fg, int bg) {
    if (t.bright) return static_cast<short>(1 + bg * 16 + fg);
    return static_cast<short>((bg * 8 + (fg & 7) + 64 - 7) % 64);
}

void colours_init(Terminal& t) {
    t.colours = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64;
    if (!t.colours) return;
    t.bright = COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < (t.bright ? 16 : 8); ++fg) {
            short p = pair_of(t, fg, bg);
            if (p == 0) continue;
            short f = static_cast<short>(curses_colour[fg & 7] + (fg >= 8 ? 8 : 0));
            init_pair(p, f, curses_colour[bg]);
        }
}

// The curses rendition of an attribute byte.
void rendition(const Terminal& t, int a, bool mono, attr_t* attrs, short* pair, bool* hidden) {
    int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    *attrs = (a & 0x80) ? A_BLINK : A_NORMAL;
    *pair = 0;
    *hidden = false;
    if (mono || !t.colours) {
        // A monochrome display: 0 and 8 on black show nothing, 70h is
        // reverse, foreground 1 underlined, bit 3 bright.
        if ((fg & 7) == 0 && bg == 0) {
            *hidden = true;
            return;
        }
        if ((fg & 7) == 0 && bg == 7) *attrs |= A_REVERSE;
        if ((fg & 7) == 1) *attrs |= A_UNDERLINE;
        if (fg & 8) *attrs |= A_BOLD;
        return;
    }
    *pair = pair_of(t, t.bright ? fg : fg & 7, bg);
    if (!t.bright && (fg & 8)) *attrs |= A_BOLD;
}

bool too_small(int cols) {
    return LINES < rows || COLS < cols;
}

// A line of the message may break at a space, except around the "x" of
// a size: "80 x 25" stays on one line.
bool breaks_at(const char* p, int i) {
    if (p[i] != ' ') return false;
    bool x_after = p[i + 1] == 'x' && p[i + 2] == ' ';
    bool x_before = i >= 2 && p[i - 1] == 'x' && p[i - 2] == ' ';
    return !x_after && !x_before;
}

// The message for a terminal smaller than the screen, its words wrapped to
// the terminal's width and the whole centred.
void show_message(Terminal& t) {
    char msg[200];
    std::snprintf(msg, sizeof msg,
                  "This program needs a terminal of at least 80 x 25 characters; "
                  "this one has %d x %d.  Please enlarge it.",
                  COLS, LINES);
    int width = COLS > 0 ? COLS : 1;
    char lines[16][200];
    int count = 0;
    const char* p = msg;
    while (*p && count < 16) {
        while (*p == ' ') ++p;
        int len = static_cast<int>(std::strlen(p));
        int fit = len <= width ? len : 0;
        // Else the longest run of whole words that fits; a word longer
        // than the line is cut.
        for (int c = width; fit == 0 && c > 0; --c)
            if (breaks_at(p, c)) fit = c;
        if (fit == 0) fit = width;
        int end = fit;
        while (end > 0 && p[end - 1] == ' ') --end;
        std::memcpy(lines[count], p, static_cast<size_t>(end));
        lines[count][end] = 0;
        p += fit;
        ++count;
    }
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    int top = LINES > count ? (LINES - count) / 2 : 0;
    for (int i = 0; i < count && top + i < LINES; ++i) {
        int len = static_cast<int>(std::strlen(lines[i]));
        mvwaddnstr(stdscr, top + i, len < COLS ? (COLS - len) / 2 : 0, lines[i], COLS);
    }
    curs_set(0);
    t.cursor_mode = 0;
    wrefresh(stdscr);
    t.message_shown = true;
}

// The BIOS code of Alt with the key that types ch: the scan code alone,
// 78h-83h for the digit row, 1C00h for Enter; 0 when there is none.
int alt_code(wint_t ch) {
    if (ch == '\r' || ch == '\n') return 0x1C00;
    if (ch < 0x21 || ch >= 0x7F) return 0;
    int scan = key_code_for_char(static_cast<int>(ch)) >> 8;
    if (scan >= 0x02 && scan <= 0x0D) return (scan + 0x76) << 8;
    return scan << 8;
}

// Decodes one wget_wch result into held keys; answers true for a resize.
bool take_input(Terminal& t, int r, wint_t wc) {
    if (r == KEY_CODE_YES) {
        if (wc == KEY_RESIZE) return true;
        int code = key_code_for_curses(static_cast<int>(wc));
        if (code) t.held.push_back(code);
        return false;
    }
    if (wc == 0x1B) {
        // ESC at once followed by more is Alt with that key; curses has
        // already waited its short delay for the rest of a sequence, so a
        // lone Escape stays alone.
        wtimeout(stdscr, 0);
        wint_t next;
        int r2 = wget_wch(stdscr, &next);
        if (r2 == OK && (next == '[' || next == 'O')) {
            wint_t b = 0;
            int r3 = wget_wch(stdscr, &b);
            if (r3 == OK || r3 == KEY_CODE_YES) {
                // A sequence no key of this terminal's description sends:
                // dropped whole rather than delivered as Escape and stray
                // characters.
                for (bool first = true; r3 == OK; first = false) {
                    bool final = b >= 0x40 && b <= 0x7E && !(first && next == '[' && b == '[');
                    if (final) break;
                    r3 = wget_wch(stdscr, &b);
                }
                return false;
            }
        }
        int alt = r2 == OK ? alt_code(next) : 0;
        if (alt) {
            t.held.push_back(alt);
            return false;
        }
        if (r2 == OK) unget_wch(static_cast<wchar_t>(next));
        if (r2 == KEY_CODE_YES) ungetch(static_cast<int>(next));
        t.held.push_back(0x011B);
        return false;
    }
    int code = 0;
    if (wc == '\r' || wc == '\n') {
        code = 0x1C0D;
    } else if (wc == 0x7F) {
        code = 0x0E08;  // the Backspace key of most terminals
    } else if (wc < 0x80) {
        code = key_code_for_char(static_cast<int>(wc));
    } else {
        int ch = cp437_from_unicode(static_cast<wchar_t>(wc));
        if (ch > 0) code = ch;  // no key of its own: scan code 0, as Alt with the keypad gives
    }
    if (code) t.held.push_back(code);
    return false;
}

// Takes whatever input waits, without blocking; redraws after a resize.
void pump(Terminal& t) {
    wtimeout(stdscr, 0);
    wint_t wc;
    int r;
    bool resized = false;
    while ((r = wget_wch(stdscr, &wc)) != ERR) resized |= take_input(t, r, wc);
    if (resized && t.have_last) terminal_show(t, t.last);
}

// Sequences terminals send for keys whatever their description says
// (tmux, the Linux console, rxvt and PuTTY differ from xterm here); curses
// decodes them along with those of the description.
void define_common_keys() {
    struct Seq {
        const char* seq;
        int key;
    };
    static const Seq seqs[] = {
        {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},
        {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},
        {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},   {"\033[H", KEY_HOME},
        {"\033[F", KEY_END},     {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
        {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},
        {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},
        {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE}, {"\033OP", KEY_F(1)},
        {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
        {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
        {"\033[14~", KEY_F(4)},  {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
        {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},
        {"\033[21~", KEY_F(10)}, {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},
        {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},  {"\033[[E", KEY_F(5)},
        {"\033[Z", KEY_BTAB},
    };
    for (const Seq& s : seqs)
        if (key_defined(s.seq) == 0) define_key(s.seq, s.key);
}

// Async-signal-safe: the handler only records what came.
void on_signal(int sig) {
    if (sig == SIGTSTP)
        seen.stop = 1;
    else if (sig == SIGCONT)
        seen.cont = 1;
    else
        seen.end = sig;
}

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};

// Without SA_RESTART, so that a key wait returns to look at the signal.
// Installed before curses starts, which then leaves these signals alone.
void catch_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : handled_signals) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN && sig != SIGCONT) continue;  // ignored by the parent: stays so
        sigaction(sig, &sa, nullptr);
    }
}

void set_default(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

// Everything drawn again from scratch: after a stop, or when the shell
// may have changed the terminal meanwhile.
void redraw_all(Terminal& t) {
    reset_prog_mode();
    clearok(curscr, TRUE);
    forget_shown(t);
    t.cursor_mode = -1;
    t.message_shown = false;
    if (t.have_last) terminal_show(t, t.last);
}

// The recorded signals, acted on here in the program's own flow.  A signal
// that ends the program gives the terminal back first, then ends it as
// that signal would have; a stop gives it back until the program is
// continued, then takes it again.  True when it acted on one.
bool take_signals(Terminal& t) {
    if (!seen.end && !seen.stop && !seen.cont) return false;
    if (seen.end) {
        int sig = seen.end;
        terminal_stop(t);
        set_default(sig);
        std::raise(sig);
        std::_Exit(128 + sig);  // a signal the process was made to ignore
    }
    if (seen.stop) {
        seen.stop = 0;
        bool own = !t.suspended;
        if (own) {
            def_prog_mode();
            endwin();
        }
        set_default(SIGTSTP);
        std::raise(SIGTSTP);  // stopped here until continued
        catch_signals();
        seen.cont = 0;
        if (own) redraw_all(t);
    }
    if (seen.cont) {
        seen.cont = 0;  // stopped by another signal, or the shell took the terminal
        if (!t.suspended) redraw_all(t);
    }
    return true;
}

void use_utf8_locale(Terminal& t) {
    std::setlocale(LC_CTYPE, "");
    // The C locale of a bare environment: the terminal is UTF-8 all the same.
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && now &&
        (std::strcmp(now, "C") == 0 || std::strcmp(now, "POSIX") == 0))
        std::setlocale(LC_CTYPE, "C.UTF-8");
    t.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// What a cell shows where the locale has no such character: the
// terminal's line-drawing set for frames, blocks and a few symbols, else
// '?'.  Null when the glyph itself can be written.
const cchar_t* stand_in(const Terminal& t, wchar_t g, cchar_t* question) {
    char mb[MB_LEN_MAX];
    std::mbstate_t st{};
    if (t.utf8 || std::wcrtomb(mb, g, &st) != static_cast<size_t>(-1)) return nullptr;
    switch (g) {
        case 0x2500: case 0x2550:
            return WACS_HLINE;
        case 0x2502: case 0x2551:
            return WACS_VLINE;
        case 0x250C: case 0x2554: case 0x2553: case 0x2552:
            return WACS_ULCORNER;
        case 0x2510: case 0x2557: case 0x2556: case 0x2555:
            return WACS_URCORNER;
        case 0x2514: case 0x255A: case 0x2559: case 0x2558:
            return WACS_LLCORNER;
        case 0x2518: case 0x255D: case 0x255C: case 0x255B:
            return WACS_LRCORNER;
        case 0x251C: case 0x2560: case 0x255E: case 0x255F:
            return WACS_LTEE;
        case 0x2524: case 0x2563: case 0x2561: case 0x2562:
            return WACS_RTEE;
        case 0x252C: case 0x2566: case 0x2564: case 0x2565:
            return WACS_TTEE;
        case 0x2534: case 0x2569: case 0x2567: case 0x2568:
            return WACS_BTEE;
        case 0x253C: case 0x256C: case 0x256A: case 0x256B:
            return WACS_PLUS;
        case 0x2591: case 0x2592: case 0x2593:
            return WACS_CKBOARD;
        case 0x2588: case 0x2584: case 0x2580: case 0x258C: case 0x2590: case 0x25A0:
            return WACS_BLOCK;
        case 0x2191: case 0x25B2:
            return WACS_UARROW;
        case 0x2193: case 0x25BC:
            return WACS_DARROW;
        case 0x2190: case 0x25C4:
            return WACS_LARROW;
        case 0x2192: case 0x25BA:
            return WACS_RARROW;
        case 0x2666:
            return WACS_DIAMOND;
        case 0x00B0:
            return WACS_DEGREE;
        case 0x00B1:
            return WACS_PLMINUS;
        case 0x2022: case 0x2219: case 0x00B7:
            return WACS_BULLET;
        case 0x2264:
            return WACS_LEQUAL;
        case 0x2265:
            return WACS_GEQUAL;
        case 0x03C0:
            return WACS_PI;
        case 0x00A3:
            return WACS_STERLING;
        default: {
            wchar_t q[2] = {L'?', 0};
            setcchar(question, q, A_NORMAL, 0, nullptr);
            return question;
        }
    }
}

}  // namespace

bool terminal_start(Terminal& t, int in_fd, int out_fd, const char* term, char* why, int n) {
    if (t.active) return true;
    use_utf8_locale(t);
    if (!terminal_type_usable(term ? term : std::getenv("TERM"), out_fd, why, n)) return false;
    catch_signals();
    int in = ::dup(in_fd), out = ::dup(out_fd);
    t.in_file = in >= 0 ? ::fdopen(in, "r") : nullptr;
    t.out_file = out >= 0 ? ::fdopen(out, "w") : nullptr;
    if (t.in_file && t.out_file) t.screen = newterm(term, t.out_file, t.in_file);
    if (!t.screen) {
        if (t.in_file) std::fclose(t.in_file);
        if (t.out_file) std::fclose(t.out_file);
        t.in_file = t.out_file = nullptr;
        std::snprintf(why, static_cast<size_t>(n), "this program could not set up the terminal");
        return false;
    }
    set_term(t.screen);
    set_escdelay(25);  // a lone Escape arrives at once
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    define_common_keys();
    colours_init(t);
    forget_shown(t);
    t.cursor_mode = -1;
    t.active = true;
    return true;
}

bool terminal_active(const Terminal& t) {
    return t.active;
}
bool terminal_has_colours(const Terminal& t) {
    return t.active && t.colours;
}

void terminal_show(Terminal& t, const TerminalView& v) {
    if (!t.active || t.suspended) return;
    set_term(t.screen);
    if (&v != &t.last) t.last = v, t.have_last = true;
    take_signals(t);
    if (!t.pumping) {
        t.pumping = true;
        pump(t);
        t.pumping = false;
    }
    if (too_small(v.cols)) {
        show_message(t);
        return;
    }
    if (t.message_shown) {
        werase(stdscr);
        clearok(curscr, TRUE);
        forget_shown(t);
        t.message_shown = false;
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < v.cols; ++c) {
            const unsigned char* cell = v.cells + (r * v.cols + c) * 2;
            unsigned key = cell[0] | cell[1] << 8 | (v.mono ? 1u << 16 : 0);
            if (t.shown[r][c] == key) continue;
            t.shown[r][c] = key;
            attr_t attrs;
            short pair;
            bool hidden;
            rendition(t, cell[1], v.mono, &attrs, &pair, &hidden);
            wchar_t wc[2] = {hidden ? L' ' : cp437_glyph(cell[0]), 0};
            cchar_t cc;
            cchar_t question;
            if (const cchar_t* alt = stand_in(t, wc[0], &question)) {
                attr_t alt_attrs;
                short alt_pair;
                getcchar(alt, wc, &alt_attrs, &alt_pair, nullptr);
                attrs |= alt_attrs & A_ALTCHARSET;
            }
            setcchar(&cc, wc, attrs, pair, nullptr);
            mvwadd_wch(stdscr, r, c, &cc);
        }
    bool on = v.cursor_visible && v.cursor_row < rows && v.cursor_col < v.cols;
    if ((on ? 1 : 0) != t.cursor_mode) {
        curs_set(on ? 1 : 0);
        t.cursor_mode = on ? 1 : 0;
    }
    leaveok(stdscr, on ? FALSE : TRUE);
    if (on) wmove(stdscr, v.cursor_row, v.cursor_col);
    wrefresh(stdscr);
}

void terminal_wait_visible(Terminal& t) {
    if (t.active) set_term(t.screen);
    while (t.active && !t.suspended && t.have_last && too_small(t.last.cols)) {
        take_signals(t);
        if (!t.message_shown) show_message(t);
        wtimeout(stdscr, 250);  // also a resize that interrupted nothing
        wint_t wc;
        int r = wget_wch(stdscr, &wc);
        if (r != ERR && take_input(t, r, wc)) terminal_show(t, t.last);
    }
}

void terminal_repaint(Terminal& t) {
    if (!t.active) return;
    set_term(t.screen);
    clearok(curscr, TRUE);
    forget_shown(t);
    t.cursor_mode = -1;
}

void terminal_beep(Terminal& t) {
    if (!t.active || t.suspended) return;
    set_term(t.screen);
    beep();
}

int terminal_key(Terminal& t, bool wait) {
    if (!t.active) return -1;
    set_term(t.screen);
    int failures = 0;
    for (;;) {
        int cols = t.have_last ? t.last.cols : 80;
        if (!t.held.empty() && !too_small(cols)) {
            int k = t.held.front();
            t.held.pop_front();
            return k;
        }
        take_signals(t);
        wtimeout(stdscr, wait ? -1 : 0);
        wint_t wc;
        errno = 0;
        int r = wget_wch(stdscr, &wc);
        if (r == ERR) {
            bool signalled = take_signals(t) || errno == EINTR;
            if (!wait) return -1;
            // Three failures in a row with no signal between: the terminal is gone.
            failures = signalled ? 0 : failures + 1;
            if (failures < 3) continue;
            return -1;
        }
        failures = 0;
        if (take_input(t, r, wc) && t.have_last) terminal_show(t, t.last);
    }
}

void terminal_suspend(Terminal& t) {
    if (!t.active || t.suspended) return;
    set_term(t.screen);
    def_prog_mode();
    endwin();
    t.suspended = true;
}

void terminal_resume(Terminal& t) {
    if (!t.active || !t.suspended) return;
    set_term(t.screen);
    reset_prog_mode();
    t.suspended = false;
    clearok(curscr, TRUE);
    forget_shown(t);
    t.cursor_mode = -1;
    if (t.have_last) terminal_show(t, t.last);
}

void terminal_stop(Terminal& t) {
    if (!t.active) return;
    set_term(t.screen);
    t.active = false;
    if (!t.suspended) {
        curs_set(1);
        endwin();
    }
    t.suspended = false;
    delscreen(t.screen);
    t.screen = nullptr;
    std::fclose(t.in_file);
    std::fclose(t.out_file);
    t.in_file = t.out_file = nullptr;
    t.held.clear();
    t.have_last = false;
}

}  // namespace pc::host
