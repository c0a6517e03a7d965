// The console-to-screen machine: see screen_console.h.
#include "platform/screen_console.h"

#include "platform/console.h"
#include "platform/forward.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace pc {

namespace {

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

// The keys of the console, which need the shim's pending half of a key.
struct ScreenOps {
    static ScreenShim& of(const Machine* m) { return *static_cast<ScreenShim*>(m->state); }

    static int key_no_echo(const Machine* m) {
        int& pending = of(m).pending_scan_;
        if (pending >= 0) {
            int s = pending;
            pending = -1;
            return s;
        }
        int k = m->keyboard->read(m);
        if (k < 0) return -1;
        if ((k & 0xFF) == 0) pending = k >> 8;
        return k & 0xFF;
    }

    static int key_ready(const Machine* m) {
        return (of(m).pending_scan_ >= 0 || m->keyboard->peek(m) >= 0) ? 1 : 0;
    }
};

ScreenShim::ScreenShim(const Machine* parent) {
    console_ = console_forward;
    console_.write = screen_write;
    console_.key_no_echo = ScreenOps::key_no_echo;
    console_.key_ready = ScreenOps::key_ready;
    console_.line_begin = screen_line_begin;
    console_.line_key = screen_line_key;
    console_.line_end = screen_line_end;
    parent_set(parent);
}

void ScreenShim::parent_set(const Machine* parent) {
    machine_wrap(&m_, parent, "screen");
    m_.console = &console_;
    m_.state = this;
    pending_scan_ = -1;
}

static ScreenShim& process_shim() {
    static ScreenShim shim;
    return shim;
}

int console_to_screen(char* why, int n) {
    ScreenShim& shim = process_shim();
    if (&machine() == shim.machine()) return 0;
    const Machine* parent = &machine();
    if (parent->video->open(parent, why, n) != 0) return -1;
    shim.parent_set(parent);
    machine_use(shim.machine());
    return 0;
}

void console_from_screen() {
    const Machine* m = process_shim().machine();
    if (&machine() != m) return;
    const Machine* parent = m->parent;
    if (parent->video->close) parent->video->close(parent);
    machine_use(parent);
}

}  // namespace pc
