// The console-to-screen machine: see screen_console.h.
#include "platform/screen_console.h"

#include "platform/console.h"
#include "platform/forward.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace pc {

namespace {

Machine screen_machine;  // its parent: the machine it was put over
ConsoleOps screen_console;
int pending_scan = -1;  // second half of an extended key

void teletype(const Machine* m, int ch) {
    int mode, columns, page;
    m->video->get_mode(m, &mode, &columns, &page);
    m->video->teletype(m, page, ch);
}

// Standard output always shows on the screen; standard error does when it
// is the console device, and otherwise keeps going where it was sent.
bool on_screen(const Machine* m, int handle) {
    if (handle == handle_stdout) return true;
    if (handle != handle_stderr) return false;
    int info = m->parent->console->device_info(m->parent, handle);
    return info >= 0 && (info & devinfo_console_out);
}

int screen_write(const Machine* m, int handle, const char* s, int n) {
    if (!on_screen(m, handle)) return m->parent->console->write(m->parent, handle, s, n);
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // C text ends lines with LF alone; DOS's console turns it into CR LF.
        if (c == '\n') teletype(m, '\r');
        teletype(m, c);
    }
    return n;
}

int screen_key_no_echo(const Machine* m) {
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    int k = m->keyboard->read(m);
    if (k < 0) return -1;
    if ((k & 0xFF) == 0) pending_scan = k >> 8;
    return k & 0xFF;
}

int screen_key_ready(const Machine* m) {
    return (pending_scan >= 0 || m->keyboard->peek(m) >= 0) ? 1 : 0;
}

// Line input on the screen: the keys from the keyboard, the echo by
// teletype through screen_write; the editing is the platform's.
int screen_line_begin(const Machine*) {
    return 1;
}

int screen_line_key(const Machine* m) {
    return m->keyboard->read(m);
}

void screen_line_end(const Machine*) {}

}  // namespace

int console_to_screen(char* why, int n) {
    if (&machine() == &screen_machine) return 0;
    const Machine* parent = &machine();
    if (parent->video->open(parent, why, n) != 0) return -1;
    machine_wrap(&screen_machine, parent, "screen");
    screen_console = console_forward;
    screen_console.write = screen_write;
    screen_console.key_no_echo = screen_key_no_echo;
    screen_console.key_ready = screen_key_ready;
    screen_console.line_begin = screen_line_begin;
    screen_console.line_key = screen_line_key;
    screen_console.line_end = screen_line_end;
    screen_machine.console = &screen_console;
    pending_scan = -1;
    machine_use(&screen_machine);
    return 0;
}

void console_from_screen() {
    if (&machine() == &screen_machine) machine_use(screen_machine.parent);
}

}  // namespace pc
