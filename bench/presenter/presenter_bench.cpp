// presenter_bench: how many bytes the presenter sends to an xterm-256color
// terminal (a file here) for a full redraw of a menu screen, for moving the
// menu bar by one item, and for changing every cell of the screen.  The
// screen is drawn by the toolkit on the simulated machine and shown by the
// host's presenter.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host/terminal.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"

static long file_size(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

static pc::host::Terminal terminal;

static long show(int fd) {
    pc::VideoBios& v = pc::sim::video();
    pc::host::TerminalView view{v.memory, 80, 24, 0, false, false};
    long before = file_size(fd);
    pc::host::terminal_show(terminal, view);
    return file_size(fd) - before;
}

int main() {
    char path[] = "/tmp/presenter-bench-XXXXXX";
    int out = ::mkstemp(path);
    int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0) return 1;
    ::unlink(path);
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    char why[160];
    if (!pc::host::terminal_start(terminal, in, out, "xterm-256color", why, sizeof why)) {
        std::fprintf(stderr, "presenter_bench: no xterm-256color terminal description\n");
        return 1;
    }
    long start = show(out);  // the terminal's own set-up and an empty screen

    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    ScreenState screen;
    win_buffer_init(&screen, 4096);
    // A main screen as the converter draws one: a frame, a title, a menu,
    // key help and result lines.
    clear_screen(0x17);
    draw_box(0, 0, 24, 79, 2, 0x1F);
    write_center(" Calendar conversions ", 0, 0x1E);
    MenuDesc m{};
    menu_init(&m, 1, 12);
    m.item_attr = 0x17, m.letter_attr = 0x1E, m.frame_attr = 0x1F, m.bar_attr = 0x70;
    const char* items[] = {
        " About today ",       " Date sequence ", " Long count ",   " Tzolkin/haab ",
        " Pictun arithmetic ", " Correlation ",   " Year bearers ", " Quit "};
    m.item_count = 8;
    for (int i = 0; i < 8; ++i) m.items[i].text = items[i];
    m.display_only = 1;
    m.row = 2;
    m.col = 3;
    menu_open(&screen, &m);
    menu_run(&screen, &m);
    const char* help[] = {"{30:F1} = Help screens", "{30:F3} = Show output",
                          "{30:F4} = Date order",   "{30:F5} = Turn printer on",
                          "{30:F8} = Clear output", "{30:F9} = Turn logfile on",
                          "{30:F10} = Exit"};
    for (int i = 0; i < 7; ++i) {
        cursor_set(3 + i, 40);
        write_markup(help[i], 0x1F);
    }
    for (int r = 13; r < 23; ++r) {
        cursor_set(r, 2);
        write_text("Julian day 2,299,161 = 15 October 1582 (Gregorian) = 9.9.16.0.0 ", 0x17);
    }
    long first = show(out);
    pc::host::terminal_repaint(terminal);
    long full = show(out);

    m.current = 1;
    menu_run(&screen, &m);
    long at = file_size(out);
    long move = show(out);
    if (std::getenv("PRESENTER_BENCH_DUMP")) {
        char buf[4096];
        long n = ::pread(
            out, buf,
            static_cast<size_t>(move) < sizeof buf ? static_cast<size_t>(move) : sizeof buf, at);
        std::fwrite(buf, 1, static_cast<size_t>(n), stderr);
    }

    fill_screen(0xB1, 0x2E);
    long whole = show(out);
    pc::host::terminal_repaint(terminal);
    long whole_full = show(out);
    pc::host::terminal_stop(terminal);

    std::printf("terminal set-up          %6ld bytes\n", start);
    std::printf("first showing            %6ld bytes\n", first);
    std::printf("full redraw (repaint)    %6ld bytes\n", full);
    std::printf("menu bar moved one item  %6ld bytes  (%.1f%% of the full redraw)\n", move,
                100.0 * static_cast<double>(move) / static_cast<double>(full));
    std::printf("whole-screen change      %6ld bytes  (a full redraw of the new screen: %ld)\n",
                whole, whole_full);
    return move * 20 < full ? 0 : 1;  // the goal: under 5%
}
