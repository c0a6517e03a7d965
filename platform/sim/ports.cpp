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
#include "platform/sim/state.h"
#include "platform/video.h"

namespace pc::sim {

static void ports_reset(Sim& s) {
    s.ports = PortsState{};
}

const std::vector<Tone>& tones() {
    return first().ports.heard;
}
void tones_clear() {
    first().ports.heard.clear();
}
int speaker_port() {
    return first().ports.timer.port61;
}
int timer2_divisor() {
    return first().ports.timer.divisor;
}
int print_screens() {
    return first().ports.screens_printed;
}

static void speaker_update(Sim& s) {
    PortsState& p = s.ports;
    bool on = p.timer.sounding();
    if (on && !p.sounding) {
        p.sounding = true;
        p.sound_start = s.clock.now_ms;
    } else if (!on && p.sounding) {
        p.sounding = false;
        p.heard.push_back({static_cast<int>(timer_input_hz / p.timer.divisor), p.timer.divisor,
                           s.clock.now_ms - p.sound_start});
    }
}

void speaker_port_set(int value) {
    first().ports.timer.port61 = value & 0xFF;
    speaker_update(first());
}

static int port_read(const Machine* m, int port) {
    return sim_of(m).ports.timer.in(port);
}

static void port_write(const Machine* m, int port, int value) {
    if (sim_of(m).ports.timer.out(port, value)) speaker_update(sim_of(m));
}

static void ports_print_screen(const Machine* m) {
    ++sim_of(m).ports.screens_printed;
    if (!m->video || !m->video->memory || !m->printer->write) return;
    print_screen_text(m);
}

static IntVector vector_read(const Machine* m, int number) {
    return sim_of(m).ports.vectors[number & 0xFF];
}
static void vector_write(const Machine* m, int number, IntVector v) {
    sim_of(m).ports.vectors[number & 0xFF] = v;
}

// ports.speaker = value of port 61h at power-on (C notation, e.g. 0x30).
static int ports_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    if (std::strcmp(key, "speaker") != 0) return 0;
    char* end = nullptr;
    long v = std::strtol(value, &end, 0);
    if (!*value || *end || v < 0 || v > 0xFF) {
        std::snprintf(why, static_cast<size_t>(n), "ports.speaker wants a byte");
        return -1;
    }
    s.ports.timer.port61 = static_cast<int>(v);
    return 1;
}

extern const PortOps ports_ops = {port_read, port_write, ports_print_screen, vector_read,
                                  vector_write};
extern const SimArea ports_area = {"ports", ports_reset, ports_configure};

}  // namespace pc::sim
