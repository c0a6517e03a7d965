// The machines of the full-screen programs: the host with the terminal
// presenter in its video, which they run on, and the simulated PC, which
// TOOLKIT_MACHINE puts them on.
#include "platform/host/host_machine.h"
#include "platform/sim/sim_machine.h"

namespace pc {

const MachineKind* const linked_machines[] = {&host_screen_kind, &sim_kind, nullptr};

}  // namespace pc
