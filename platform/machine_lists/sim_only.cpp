// The simulated PC alone: a program with no host beneath it (the build
// check that the core and the simulated machine link by themselves).
#include "platform/sim/sim_machine.h"

namespace pc {

const MachineKind* const linked_machines[] = {&sim_kind, nullptr};

}  // namespace pc
