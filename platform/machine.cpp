#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/faults.h"
#include "platform/settings.h"

namespace pc {

static const Machine* current = nullptr;

// TOOLKIT_MACHINE names a description of the simulated machine to run on,
// else the program runs on the first machine it links; TOOLKIT_FAULTS puts
// the fault shim over whichever machine that gives.  Null, with the reason
// on standard error, when the settings give none.
static const Machine* choose() {
    char why[1024];
    const char* desc = setting("MACHINE");
    const Machine* m = machine_start(desc ? "sim" : linked_machines[0]->name, desc, why, sizeof why);
    if (!m) {
        std::fprintf(stderr, "TOOLKIT_MACHINE: %s\n", why);
        return nullptr;
    }
    const char* faults = setting("FAULTS");
    if (!faults) return m;
    if (faults::configure(faults, why, sizeof why) != 0) {
        std::fprintf(stderr, "TOOLKIT_FAULTS: %s\n", why);
        return nullptr;
    }
    return faults::machine_over(m);
}

int machine_choose() {
    if (!current) current = choose();
    return current ? 0 : -1;
}

const Machine& machine() {
    // A program chooses first (program_prologue) and ends by its own
    // status when it cannot; code that did not (a test's) ends here.
    if (!current && machine_choose() != 0) std::exit(2);
    return *current;
}

// The kind of the machine beneath the wrappers is the registry's entry of
// its name.
void machine_end() {
    const Machine* m = machine_base(current);
    if (!m) return;
    for (const MachineKind* const* k = linked_machines; *k; ++k)
        if (std::strcmp((*k)->name, m->name) == 0) {
            if ((*k)->end) (*k)->end(m);
            return;
        }
}

void machine_use(const Machine* m) {
    current = m;
}

const Machine* machine_base(const Machine* m) {
    while (m && m->parent) m = m->parent;
    return m;
}

}  // namespace pc
