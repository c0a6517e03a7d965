// Ports of the host: the timer latch and port 61h are kept in memory; the
// speaker switched on with a tone latched rings the terminal's bell.  The
// vector table is the program's own (nothing on Linux dispatches it), and
// print screen copies the text screen to the printer device.
#include "platform/ports.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/printer.h"
#include "platform/video.h"

namespace pc::host {

static int port61 = 0x30;
static bool want_high = false;
static int latch_low = 0;
static int divisor = 0;
static bool sounding = false;
static IntVector vectors[256];

static constexpr int speaker_bits = speaker_gate | speaker_data;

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
    bool on = (port61 & speaker_bits) == speaker_bits && divisor > 0;
    if (on && !sounding) bell();
    sounding = on;
}

static int port_read(int port) {
    return port == port_speaker ? port61 : 0xFF;
}

static void port_write(int port, int value) {
    value &= 0xFF;
    if (port == port_timer_mode) {
        want_high = false;
    } else if (port == port_timer2) {
        if (!want_high) {
            latch_low = value;
            want_high = true;
        } else {
            want_high = false;
            int d = (value << 8) | latch_low;
            divisor = d == 0 ? 65536 : d;
            speaker_update();
        }
    } else if (port == port_speaker) {
        port61 = value;
        speaker_update();
    }
}

// The text of the active page, one line a row, trailing blanks left out.
static void ports_print_screen() {
    if (!machine().video || !machine().video->memory) return;
    const unsigned char* mem = video_memory(video_seg_colour);
    int vmode = 3, cols = 80, page = 0;
    if (machine().video->get_mode) video_get_mode(&vmode, &cols, &page);
    if (!mem || page < 0 || page >= video_pages) return;
    for (int r = 0; r < video_rows; ++r) {
        char line[video_cols + 1];
        int n = 0;
        for (int c = 0; c < video_cols; ++c) {
            line[c] = static_cast<char>(mem[page * video_page_bytes + r * 160 + c * 2]);
            if (line[c] != ' ' && line[c] != 0) n = c + 1;
        }
        line[n++] = '\n';
        printer_write(line, n);
    }
    printer_flush();
}

static IntVector vector_read(int number) {
    return vectors[number & 0xFF];
}
static void vector_write(int number, IntVector v) {
    vectors[number & 0xFF] = v;
}

extern const PortOps ports_ops = {port_read, port_write, ports_print_screen, vector_read,
                                  vector_write};

}  // namespace pc::host
