// Ports of the host: the timer latch and port 61h are kept in memory; the
// speaker switched on with a tone latched rings the terminal's bell.  The
// vector table is the program's own (nothing on Linux dispatches it), and
// print screen copies the text screen to the printer device.
#include "platform/ports.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/host/host_state.h"
#include "platform/ports_common.h"

namespace pc::host {

PortsState::~PortsState() {
    if (bell_opened) ::close(bell_fd);
}

// The bell goes to the controlling terminal, else to a terminal on stderr;
// BEL moves no cursor, so a full-screen presenter's picture stays intact.
static void bell(PortsState& p) {
    if (p.bell_fd == -2) {
        p.bell_fd = ::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
        p.bell_opened = p.bell_fd >= 0;
        if (p.bell_fd < 0) p.bell_fd = ::isatty(2) ? 2 : -1;
    }
    if (p.bell_fd >= 0) {
        ssize_t w = ::write(p.bell_fd, "\a", 1);
        (void)w;  // a bell that cannot ring is no error
    }
}

static void speaker_update(PortsState& p) {
    bool on = p.timer.sounding();
    if (on && !p.sounding) bell(p);
    p.sounding = on;
}

static int port_read(const Machine* m, int port) {
    return host_of(m).ports.timer.in(port);
}

static void port_write(const Machine* m, int port, int value) {
    PortsState& p = host_of(m).ports;
    if (p.timer.out(port, value)) speaker_update(p);
}

static IntVector vector_read(const Machine* m, int number) {
    return host_of(m).ports.vectors[number & 0xFF];
}
static void vector_write(const Machine* m, int number, IntVector v) {
    host_of(m).ports.vectors[number & 0xFF] = v;
}

extern const PortOps ports_ops = {port_read, port_write, print_screen_text, vector_read,
                                  vector_write};

}  // namespace pc::host
