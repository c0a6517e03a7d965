// The presenter's life with the host's video: it takes the terminal when a
// full-screen program opens its screen, shows screen memory before every
// wait, gives the terminal over to programs that are run, and gives it back
// at exit.  Linked into a program, it registers itself with the host video.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host/host.h"
#include "platform/host/terminal.h"
#include "platform/host/video_host.h"
#include "platform/process.h"

namespace pc::host {

namespace {

VideoBios* shown_bios = nullptr;

void present(VideoBios& v) {
    if (!terminal_active()) return;
    for (; v.bells > 0; --v.bells) terminal_beep();
    unsigned char* page = video_bios_page(v, v.page);
    if (!page) return;  // a mode without a text screen shows nothing new
    TerminalView view;
    view.cells = page;
    view.cols = video_bios_columns(v.mode);
    view.cursor_row = v.cursor[v.page][0];
    view.cursor_col = v.cursor[v.page][1];
    view.cursor_visible = !(v.shape_start & 0x20) && v.shape_start <= v.shape_end;
    view.mono = v.mode == 7;
    terminal_show(view);
}

// Before every key wait and pause: the screen as it stands; a terminal
// too small for it holds the program until it is large enough.
void before_each_wait() {
    present(*shown_bios);
    terminal_wait_visible();
}

void at_exit() {
    present(*shown_bios);
    terminal_stop();
}

void suspend_hook() {
    present(*shown_bios);
    terminal_suspend();
}

void resume_hook() {
    terminal_resume();
    present(*shown_bios);
}

// Standard output is the terminal; keys come from standard input or, when
// that is redirected, from the controlling terminal.
int open(VideoBios& v, char* why, int n) {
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
    bool ok = terminal_start(in, 1, nullptr, why, n);
    if (in != 0) ::close(in);
    if (!ok) return -1;
    // A terminal without colours is a monochrome display.
    if (!terminal_has_colours() && v.mode != 7) video_bios_reset(v, true);
    shown_bios = &v;
    before_wait = before_each_wait;
    std::atexit(at_exit);
    process_set_terminal_hooks(suspend_hook, resume_hook);
    return 0;
}

int key(bool wait) {
    if (wait) before_each_wait();
    return terminal_key(wait);
}

const VideoPresenter terminal_presenter = {open, present, key};

[[maybe_unused]] const bool registered = (video_presenter_register(&terminal_presenter), true);

}  // namespace

}  // namespace pc::host
