// The machines of the shipped programs: the host, which they run on, and
// the simulated PC, which TOOLKIT_MACHINE puts them on (the tests that
// drive the real programs on a simulated disk, clock and keyboard).
#include "platform/host/host_machine.h"
#include "platform/sim/sim_machine.h"

namespace pc {

const MachineKind* const linked_machines[] = {&host_kind, &sim_kind, nullptr};

}  // namespace pc
