// The machines a program can be put on, by name: the one place that knows
// them all.
#include <cstdio>
#include <cstring>

#include "platform/machine.h"
#include "platform/sim/sim.h"

namespace pc {

namespace {

const Machine* host_start(const char*, char*, int) {
    return host_machine();
}

// Powered on before the description is read, so that what it sets stays;
// a program run on it also reaches the real standard handles.
const Machine* sim_start(const char* desc, char* why, int n) {
    const Machine* m = sim_machine();
    if (!desc) return m;
    sim::set_passthrough(true);
    return sim::load(desc, why, n) == 0 ? m : nullptr;
}

struct MachineKind {
    const char* name;
    const Machine* (*start)(const char* arg, char* why, int n);
};

const MachineKind kinds[] = {
    {"host", host_start},
    {"sim", sim_start},
};

}  // namespace

const Machine* machine_start(const char* name, const char* arg, char* why, int n) {
    for (const MachineKind& k : kinds)
        if (std::strcmp(k.name, name) == 0) return k.start(arg, why, n);
    std::snprintf(why, static_cast<size_t>(n), "no machine named \"%s\"", name);
    return nullptr;
}

}  // namespace pc
