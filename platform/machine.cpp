#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/settings.h"
#include "platform/sim/faults.h"
#include "platform/sim/sim.h"

namespace pc {

static const Machine* current = nullptr;

static const Machine* choose() {
    const char* desc = setting("MACHINE");
    if (!desc) return host_machine();
    const Machine* m = sim_machine();  // powered on here, so the description stays
    sim::set_passthrough(true);
    char why[1024];
    if (sim::load(desc, why, sizeof why) != 0) {
        std::fprintf(stderr, "TOOLKIT_MACHINE: %s\n", why);
        std::exit(2);
    }
    const char* faults = setting("FAULTS");  // failing calls, for tests of a whole program
    if (!faults) return m;
    if (sim::faults::configure(faults, why, sizeof why) != 0) {
        std::fprintf(stderr, "TOOLKIT_FAULTS: %s\n", why);
        std::exit(2);
    }
    return sim::faults::machine();
}

const Machine& machine() {
    if (!current) current = choose();
    return *current;
}

void machine_use(const Machine* m) {
    current = m;
}

// The fault-injecting machine is the simulated one with some calls failing.
bool machine_is_sim() {
    return current && (current == sim_machine() || current == sim::faults::machine());
}

}  // namespace pc
