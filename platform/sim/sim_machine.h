// The simulated machine (platform/sim/sim.h), as a machine.
#pragma once

#include "platform/machine.h"

namespace pc {

const Machine* sim_machine();

// Its entry in the registry of machines, "sim": started with a description
// file, it is powered on first and passes console output through to the real
// standard handles.
extern const MachineKind sim_kind;

}  // namespace pc
