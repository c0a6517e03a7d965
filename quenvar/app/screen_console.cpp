/*
 * Replaces the machine in use by a static copy whose console write turns handle 1 into teletype
 * output and passes other handles on.
 */
#include "quenvar/app/screen_console.h"

#include "platform/console.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

pc::Machine screen_machine;
pc::ConsoleOps screen_console;
const pc::ConsoleOps* machine_console = nullptr;

int screen_write(int handle, const char* s, int n) {
    if (handle != pc::handle_stdout) return machine_console->write(handle, s, n);
    for (int i = 0; i < n; ++i) {
        if (s[i] == '\n') tty_char('\r');
        tty_char(static_cast<unsigned char>(s[i]));
    }
    return n;
}

}  // namespace

void console_to_screen() {
    // Copying twice would point machine_console at screen_console itself, and screen_write would
    // then call itself without end for other handles.
    if (&pc::machine() == &screen_machine) return;
    screen_machine = pc::machine();
    machine_console = screen_machine.console;
    screen_console = *machine_console;
    screen_console.write = screen_write;
    screen_machine.console = &screen_console;
    pc::machine_use(&screen_machine);
}

}  // namespace quenvar
