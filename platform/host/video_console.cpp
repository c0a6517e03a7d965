// The console of a full-screen program: once the presenter owns the
// terminal, standard output and standard error (when they are that
// terminal) are teletype output into screen memory, as DOS writes the
// console through the video BIOS, and console keys come from the presenter.
// The machine in use is replaced by a copy with these console operations.
#include <unistd.h>

#include <initializer_list>

#include "platform/console.h"
#include "platform/host/terminal.h"
#include "platform/host/video_host.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace pc::host {

static ConsoleOps screen_console;
static Machine screen_machine;
static int pending_scan = -1;  // second half of an extended key

static int sc_write(int handle, const char* s, int n) {
    if ((handle != 1 && handle != 2) || !::isatty(handle))
        return host_machine()->console->write(handle, s, n);
    VideoBios& v = video_bios();
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // C text ends lines with LF alone; DOS's console turns it into CR LF.
        if (c == '\n') video_bios_teletype(v, v.page, '\r');
        video_bios_teletype(v, v.page, c);
    }
    return n;
}

static int sc_key_no_echo() {
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    int k = bios_key_read();
    if (k < 0) return -1;
    if ((k & 0xFF) == 0) pending_scan = k >> 8;
    return k & 0xFF;
}

static int sc_key_ready() {
    return (pending_scan >= 0 || bios_key_peek() >= 0) ? 1 : 0;
}

// DOS 0Ah on the screen: echoed, Backspace deletes, Escape starts over.
static int sc_read_line(char* buf, int max) {
    VideoBios& v = video_bios();
    int n = 0;
    for (;;) {
        int k = bios_key_read();
        if (k < 0) return n ? n : -1;
        int c = k & 0xFF;
        if (c == '\r') {
            video_bios_teletype(v, v.page, '\r');
            return n;
        }
        if (c == 0x08 || c == 0x1B) {
            for (int i = c == 0x08 ? 1 : n; i > 0 && n > 0; --i, --n)
                for (int t : {0x08, 0x20, 0x08}) video_bios_teletype(v, v.page, t);
            continue;
        }
        if (c < 0x20) continue;
        if (n >= max) {
            video_bios_teletype(v, v.page, 0x07);
            continue;
        }
        buf[n++] = static_cast<char>(c);
        video_bios_teletype(v, v.page, c);
    }
}

void video_console_attach() {
    const Machine& m = *host_machine();
    screen_console = *m.console;
    screen_console.write = sc_write;
    screen_console.key_no_echo = sc_key_no_echo;
    screen_console.key_ready = sc_key_ready;
    screen_console.read_line = sc_read_line;
    screen_machine = m;
    screen_machine.console = &screen_console;
    if (&machine() == &m) machine_use(&screen_machine);
}

}  // namespace pc::host
