// Ports of the host: the timer latch and port 61h are kept in memory; the
// speaker switched on with a tone latched rings the terminal's bell.  The
// vector table is the program's own (nothing on Linux dispatches it), and
// print screen copies the text screen to the printer device.
#include "platform/ports.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/ports_common.h"

namespace pc::host {

static SpeakerTimer timer;
static bool sounding = false;
static IntVector vectors[256];

// The bell goes to the controlling terminal, else to a terminal on stderr;
// BEL moves no cursor, so a full-screen presenter's picture stays intact.
static void bell() {
    static int fd = -2;
    if (fd == -2) {
        fd = ::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) fd = ::isatty(2) ? 2 : -1;
    }
    if (fd >= 0) {
        ssize_t w = ::write(fd, "\a", 1);
        (void)w;  // a bell that cannot ring is no error
    }
}

static void speaker_update() {
    bool on = timer.sounding();
    if (on && !sounding) bell();
    sounding = on;
}

static int port_read(const Machine*, int port) {
    return timer.in(port);
}

static void port_write(const Machine*, int port, int value) {
    if (timer.out(port, value)) speaker_update();
}

static IntVector vector_read(const Machine*, int number) {
    return vectors[number & 0xFF];
}
static void vector_write(const Machine*, int number, IntVector v) {
    vectors[number & 0xFF] = v;
}

extern const PortOps ports_ops = {port_read, port_write, print_screen_text, vector_read,
                                  vector_write};

}  // namespace pc::host
