// The registry of machines: a machine by its name among those the program
// links (see linked_machines in platform/machine.h).
#include <cstdio>
#include <cstring>

#include "platform/machine.h"

namespace pc {

const Machine* machine_start(const char* name, const char* arg, char* why, int n) {
    for (const MachineKind* const* k = linked_machines; *k; ++k)
        if (std::strcmp((*k)->name, name) == 0) return (*k)->start(arg, why, n);
    std::snprintf(why, static_cast<size_t>(n), "no machine named \"%s\"", name);
    return nullptr;
}

}  // namespace pc
