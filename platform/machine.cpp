#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/settings.h"
#include "platform/sim/sim.h"

namespace pc {

static const Machine* current = nullptr;

static const Machine* choose() {
    const char* desc = setting("MACHINE");
    if (!desc) return host_machine();
    const Machine* m = sim_machine();  // powered on here, so the description stays
    sim::set_passthrough(true);
    char why[256];
    if (sim::load(desc, why, sizeof why) != 0) {
        std::fprintf(stderr, "TOOLKIT_MACHINE: %s\n", why);
        std::exit(2);
    }
    return m;
}

const Machine& machine() {
    if (!current) current = choose();
    return *current;
}

void machine_use(const Machine* m) { current = m; }

bool machine_is_sim() { return current == sim_machine(); }

}  // namespace pc
