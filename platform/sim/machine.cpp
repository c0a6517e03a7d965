// The simulated machine's assembly, its reset and the keys of its areas
// (the description file itself is read by describe.cpp).
#include <cstdio>
#include <cstring>

#include "platform/dos_state.h"
#include "platform/sim/areas.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/state.h"

namespace pc::sim {

static const SimArea* const areas[] = {
    &clock_area, &console_area, &video_area, &keyboard_area, &ports_area, &process_area,
    &printer_area, &files_area, &dirs_area, &drives_area, &bios_disk_area, &spool_area,
};

// A record's machine: the simulated areas' tables over the record itself.
static void assemble(Sim& s) {
    s.machine = Machine{
        "sim",        &console_ops, &clock_ops,   &video_ops,     &keyboard_ops,
        &ports_ops,   &process_ops, &printer_ops, &files_ops,     &dirs_ops,
        &drives_ops,  &bios_disk_ops, &spool_ops, nullptr,        &s.dos,
        &s,
    };
}

// Every area of the record back to power-on.
static void power_on(Sim& s) {
    s.dos = DosState{};
    for (const SimArea* a : areas)
        if (a->reset) a->reset(s);
}

// Made and powered on at first use; an area powered on that reaches it
// again finds it made (its machine assembled).
Sim& first() {
    static Sim s;
    if (!s.machine.state) {
        assemble(s);
        power_on(s);
    }
    return s;
}

void reset() {
    power_on(first());
}
void reset(const Machine* m) {
    power_on(sim_of(m));
}

void set_passthrough(bool on) { first().passthrough = on; }
bool passthrough() { return first().passthrough; }

int configure(const Machine* m, const char* key, const char* value, char* why, int n) {
    const char* dot = std::strchr(key, '.');
    size_t len = dot ? static_cast<size_t>(dot - key) : 0;
    for (const SimArea* a : areas) {
        if (!a->configure || std::strlen(a->name) != len || std::strncmp(a->name, key, len) != 0)
            continue;
        int r = a->configure(sim_of(m), dot + 1, value, why, n);
        if (r > 0) return 0;
        if (r < 0) return -1;
        break;
    }
    std::snprintf(why, static_cast<size_t>(n), "unknown key \"%s\"", key);
    return -1;
}
int configure(const char* key, const char* value, char* why, int n) {
    return configure(&first().machine, key, value, why, n);
}

}  // namespace pc::sim

namespace pc {

const Machine* sim_machine() {
    return &sim::first().machine;
}

const Machine* sim_machine_new() {
    sim::Sim* s = new sim::Sim;
    sim::assemble(*s);
    sim::power_on(*s);
    return &s->machine;
}

void sim_machine_delete(const Machine* m) {
    if (m && &sim::sim_of(m) != &sim::first()) delete &sim::sim_of(m);
}

// Powered on before the description is read, so that what it sets stays;
// a program run on it also reaches the real standard handles.
static const Machine* sim_start(const char* desc, char* why, int n) {
    const Machine* m = sim_machine();
    if (!desc) return m;
    sim::set_passthrough(true);
    return sim::load(desc, why, n) == 0 ? m : nullptr;
}

// What a simulated machine does when the program on it ends: its screen
// goes where the description asked (video.dump).
static void sim_end(const Machine* m) {
    sim::video_dump(sim::sim_of(m));
}

const MachineKind sim_kind = {"sim", sim_start, sim_end};

}  // namespace pc
