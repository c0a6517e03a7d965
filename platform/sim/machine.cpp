// The simulated machine's assembly, its reset and the keys of its areas
// (the description file itself is read by describe.cpp).
#include <cstdio>
#include <cstring>

#include "platform/dos_state.h"
#include "platform/sim/areas.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace pc::sim {

static bool passthrough_on = false;
static DosState dos;  // the DOS behaviour's state over the simulated machine

static const SimArea* const areas[] = {
    &clock_area, &console_area, &video_area, &keyboard_area, &ports_area, &process_area,
    &printer_area, &files_area, &dirs_area, &drives_area, &bios_disk_area, &spool_area,
};

void reset() {
    dos = DosState{};
    for (const SimArea* a : areas)
        if (a->reset) a->reset();
}

void set_passthrough(bool on) { passthrough_on = on; }
bool passthrough() { return passthrough_on; }

int configure(const char* key, const char* value, char* why, int n) {
    const char* dot = std::strchr(key, '.');
    size_t len = dot ? static_cast<size_t>(dot - key) : 0;
    for (const SimArea* a : areas) {
        if (!a->configure || std::strlen(a->name) != len || std::strncmp(a->name, key, len) != 0)
            continue;
        int r = a->configure(dot + 1, value, why, n);
        if (r > 0) return 0;
        if (r < 0) return -1;
        break;
    }
    std::snprintf(why, static_cast<size_t>(n), "unknown key \"%s\"", key);
    return -1;
}

}  // namespace pc::sim

namespace pc {

const Machine* sim_machine() {
    static const Machine m = {
        "sim",
        &sim::console_ops,
        &sim::clock_ops,
        &sim::video_ops,
        &sim::keyboard_ops,
        &sim::ports_ops,
        &sim::process_ops,
        &sim::printer_ops,
        &sim::files_ops,
        &sim::dirs_ops,
        &sim::drives_ops,
        &sim::bios_disk_ops,
        &sim::spool_ops,
        nullptr,
        &sim::dos,
    };
    static bool powered = (sim::reset(), true);  // power-on state before first use
    (void)powered;
    return &m;
}

// Powered on before the description is read, so that what it sets stays;
// a program run on it also reaches the real standard handles.
static const Machine* sim_start(const char* desc, char* why, int n) {
    const Machine* m = sim_machine();
    if (!desc) return m;
    sim::set_passthrough(true);
    return sim::load(desc, why, n) == 0 ? m : nullptr;
}

const MachineKind sim_kind = {"sim", sim_start};

}  // namespace pc
