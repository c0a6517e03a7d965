// Ports of the simulated machine: channel 2 of the interval timer with its
// latch, the speaker port 61h, the vector table and print screen.  Every
// stretch during which both speaker bits are set with a divisor latched is
// recorded as a tone, timed on the virtual clock.
#include "platform/ports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/printer.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/sim.h"
#include "platform/video.h"

namespace pc::sim {

static int port61;
static int mode;        // last byte written to 43h
static bool want_high;  // next 42h byte is the high one
static int latch_low;
static int divisor;  // 0: nothing latched yet
static bool sounding;
static long long sound_start;
static std::vector<Tone> heard;
static IntVector vectors[256];
static int screens_printed;

static constexpr int speaker_bits = speaker_gate | speaker_data;
static constexpr int power_on_port61 = 0x30;

static void ports_reset() {
    port61 = power_on_port61;
    mode = 0;
    want_high = false;
    latch_low = 0;
    divisor = 0;
    sounding = false;
    sound_start = 0;
    heard.clear();
    for (IntVector& v : vectors) v = {0, 0};
    screens_printed = 0;
}

const std::vector<Tone>& tones() {
    return heard;
}
void tones_clear() {
    heard.clear();
}
int speaker_port() {
    return port61;
}
int timer2_divisor() {
    return divisor;
}
int print_screens() {
    return screens_printed;
}

static void speaker_update() {
    bool on = (port61 & speaker_bits) == speaker_bits && divisor > 0;
    if (on && !sounding) {
        sounding = true;
        sound_start = clock_ms();
    } else if (!on && sounding) {
        sounding = false;
        heard.push_back(
            {static_cast<int>(timer_input_hz / divisor), divisor, clock_ms() - sound_start});
    }
}

void speaker_port_set(int value) {
    port61 = value & 0xFF;
    speaker_update();
}

static int port_read(int port) {
    if (port == port_speaker) return port61;
    return 0xFF;
}

static void port_write(int port, int value) {
    value &= 0xFF;
    if (port == port_timer_mode) {
        mode = value;
        want_high = false;  // a new mode word restarts the low/high sequence
    } else if (port == port_timer2) {
        if (!want_high) {
            latch_low = value;
            want_high = true;
        } else {
            want_high = false;
            int d = (value << 8) | latch_low;
            divisor = d == 0 ? 65536 : d;  // a count of 0 stands for 65536
            speaker_update();
        }
    } else if (port == port_speaker) {
        speaker_port_set(value);
    }
}

// The text of the active page, one line a row, trailing blanks left out.
static void ports_print_screen() {
    ++screens_printed;
    if (!machine().video || !machine().video->memory || !machine().printer->write) return;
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

// ports.speaker = value of port 61h at power-on (C notation, e.g. 0x30).
static int ports_configure(const char* key, const char* value, char* why, int n) {
    if (std::strcmp(key, "speaker") != 0) return 0;
    char* end = nullptr;
    long v = std::strtol(value, &end, 0);
    if (!*value || *end || v < 0 || v > 0xFF) {
        std::snprintf(why, static_cast<size_t>(n), "ports.speaker wants a byte");
        return -1;
    }
    port61 = static_cast<int>(v);
    return 1;
}

extern const PortOps ports_ops = {port_read, port_write, ports_print_screen, vector_read,
                                  vector_write};
extern const SimArea ports_area = {"ports", ports_reset, ports_configure};

}  // namespace pc::sim
