#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/faults.h"
#include "platform/settings.h"

namespace pc {

static const Machine* current = nullptr;

// TOOLKIT_MACHINE names a description of the simulated machine to run on,
// else the program runs on the first machine it links; TOOLKIT_FAULTS puts
// the fault shim over whichever machine that gives.
static const Machine* choose() {
    char why[1024];
    const char* desc = setting("MACHINE");
    const Machine* m = machine_start(desc ? "sim" : linked_machines[0]->name, desc, why, sizeof why);
    if (!m) {
        std::fprintf(stderr, "TOOLKIT_MACHINE: %s\n", why);
        std::exit(2);
    }
    const char* faults = setting("FAULTS");
    if (!faults) return m;
    if (faults::configure(faults, why, sizeof why) != 0) {
        std::fprintf(stderr, "TOOLKIT_FAULTS: %s\n", why);
        std::exit(2);
    }
    return faults::machine_over(m);
}

const Machine& machine() {
    if (!current) current = choose();
    return *current;
}

void machine_use(const Machine* m) {
    current = m;
}

const Machine* machine_base(const Machine* m) {
    while (m && m->parent) m = m->parent;
    return m;
}

}  // namespace pc
