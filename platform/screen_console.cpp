// The console-to-screen machine: see screen_console.h.
#include "platform/screen_console.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace pc {

namespace {

Machine screen_machine;
ConsoleOps screen_console;
const Machine* parent = nullptr;
int pending_scan = -1;  // second half of an extended key

void teletype(int ch) {
    int mode, columns, page;
    video_get_mode(&mode, &columns, &page);
    video_teletype(page, ch);
}

// Standard output always shows on the screen; standard error does when it
// is the console device, and otherwise keeps going where it was sent.
bool on_screen(int handle) {
    if (handle == handle_stdout) return true;
    if (handle != handle_stderr) return false;
    int info = parent->console->device_info(handle);
    return info >= 0 && (info & devinfo_console_out);
}

int screen_write(int handle, const char* s, int n) {
    if (!on_screen(handle)) return parent->console->write(handle, s, n);
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // C text ends lines with LF alone; DOS's console turns it into CR LF.
        if (c == '\n') teletype('\r');
        teletype(c);
    }
    return n;
}

int screen_key_no_echo() {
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

int screen_key_ready() {
    return (pending_scan >= 0 || bios_key_peek() >= 0) ? 1 : 0;
}

// Line input on the screen: the keys from the keyboard, the echo by
// teletype through screen_write; the editing is the platform's.
int screen_line_begin() {
    return 1;
}

int screen_line_key() {
    return bios_key_read();
}

void screen_line_end() {}

}  // namespace

int console_to_screen(char* why, int n) {
    if (&machine() == &screen_machine) return 0;
    if (video_open(why, n) != 0) return -1;
    parent = &machine();
    screen_machine = *parent;
    screen_console = *parent->console;
    screen_console.write = screen_write;
    screen_console.key_no_echo = screen_key_no_echo;
    screen_console.key_ready = screen_key_ready;
    screen_console.line_begin = screen_line_begin;
    screen_console.line_key = screen_line_key;
    screen_console.line_end = screen_line_end;
    screen_machine.console = &screen_console;
    screen_machine.name = "screen";
    screen_machine.parent = parent;
    pending_scan = -1;
    machine_use(&screen_machine);
    return 0;
}

void console_from_screen() {
    if (&machine() == &screen_machine) machine_use(parent);
}

}  // namespace pc
