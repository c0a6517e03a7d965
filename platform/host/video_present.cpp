// The terminal presenter of the host's video: it takes the terminal when a
// full-screen program opens its screen, shows screen memory before every
// wait, gives the terminal over to programs that are run, and gives it
// back when the program closes its screen.  The machine list of the
// full-screen programs names host_screen_kind, which starts the host with
// this presenter in its video slot.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host/host_machine.h"
#include "platform/host/terminal.h"
#include "platform/host/video_host.h"

namespace pc::host {

namespace {

void present(HostVideo& hv) {
    Terminal& t = *hv.terminal;
    VideoBios& v = hv.bios;
    if (!terminal_active(t)) return;
    for (; v.bells > 0; --v.bells) terminal_beep(t);
    unsigned char* page = video_bios_page(v, v.page);
    if (!page) return;  // a mode without a text screen shows nothing new
    TerminalView view;
    view.cells = page;
    view.cols = video_bios_columns(v.mode);
    view.cursor_row = v.cursor[v.page][0];
    view.cursor_col = v.cursor[v.page][1];
    view.cursor_visible = !(v.shape_start & 0x20) && v.shape_start <= v.shape_end;
    view.mono = v.mode == 7;
    terminal_show(t, view);
}

// Before every key wait and pause: the screen as it stands; a terminal
// too small for it holds the program until it is large enough.
void before_wait(HostVideo& v) {
    present(v);
    terminal_wait_visible(*v.terminal);
}

void give_up(HostVideo& v) {
    present(v);
    terminal_suspend(*v.terminal);
}

void take_back(HostVideo& v) {
    terminal_resume(*v.terminal);
    present(v);
}

void close(HostVideo& v) {
    present(v);
    terminal_stop(*v.terminal);
    delete v.terminal;
    v.terminal = nullptr;
}

// Standard output is the terminal; keys come from standard input or, when
// that is redirected, from the controlling terminal.
int open(HostVideo& v, char* why, int n) {
    if (!::isatty(1)) {
        std::snprintf(why, static_cast<size_t>(n),
                      "this program needs a terminal as its standard output");
        return -1;
    }
    int in = ::isatty(0) ? 0 : ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (in < 0) {
        std::snprintf(why, static_cast<size_t>(n), "this program needs a terminal to read keys from");
        return -1;
    }
    Terminal* t = new Terminal;
    bool ok = terminal_start(*t, in, 1, nullptr, why, n);
    if (in != 0) ::close(in);
    if (!ok) {
        delete t;
        return -1;
    }
    // A terminal without colours is a monochrome display.
    if (!terminal_has_colours(*t) && v.bios.mode != 7) video_bios_reset(v.bios, true);
    v.terminal = t;
    return 0;
}

int key(HostVideo& v, bool wait) {
    if (wait) before_wait(v);
    return terminal_key(*v.terminal, wait);
}

const VideoPresenter terminal_presenter = {open, before_wait, key, give_up, take_back, close};

const Machine* host_screen_start(const char*, char*, int) {
    return host_machine_presented(&terminal_presenter);
}

}  // namespace

}  // namespace pc::host

namespace pc {

const MachineKind host_screen_kind = {"host", host::host_screen_start, host_machine_end};

}  // namespace pc
