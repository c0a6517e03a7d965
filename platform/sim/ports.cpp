// Ports of the simulated machine: channel 2 of the interval timer with its
// latch, the speaker port 61h, the vector table and print screen.  Every
// stretch during which both speaker bits are set with a divisor latched is
// recorded as a tone, timed on the virtual clock.
#include "platform/ports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ports_common.h"
#include "platform/printer.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/sim.h"
#include "platform/video.h"

namespace pc::sim {

static SpeakerTimer timer;
static bool sounding;
static long long sound_start;
static std::vector<Tone> heard;
static IntVector vectors[256];
static int screens_printed;

static void ports_reset() {
    timer = SpeakerTimer{};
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
    return timer.port61;
}
int timer2_divisor() {
    return timer.divisor;
}
int print_screens() {
    return screens_printed;
}

static void speaker_update() {
    bool on = timer.sounding();
    if (on && !sounding) {
        sounding = true;
        sound_start = clock_ms();
    } else if (!on && sounding) {
        sounding = false;
        heard.push_back({static_cast<int>(timer_input_hz / timer.divisor), timer.divisor,
                         clock_ms() - sound_start});
    }
}

void speaker_port_set(int value) {
    timer.port61 = value & 0xFF;
    speaker_update();
}

static int port_read(const Machine*, int port) {
    return timer.in(port);
}

static void port_write(const Machine*, int port, int value) {
    if (timer.out(port, value)) speaker_update();
}

static void ports_print_screen(const Machine* m) {
    ++screens_printed;
    if (!m->video || !m->video->memory || !m->printer->write) return;
    print_screen_text(m);
}

static IntVector vector_read(const Machine*, int number) {
    return vectors[number & 0xFF];
}
static void vector_write(const Machine*, int number, IntVector v) {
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
    timer.port61 = static_cast<int>(v);
    return 1;
}

extern const PortOps ports_ops = {port_read, port_write, ports_print_screen, vector_read,
                                  vector_write};
extern const SimArea ports_area = {"ports", ports_reset, ports_configure};

}  // namespace pc::sim
