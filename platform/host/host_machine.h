// The host machine: every area answered from the real Linux system.
#pragma once

#include "platform/machine.h"

namespace pc {

const Machine* host_machine();

// Its entry in the registry of machines, "host".
extern const MachineKind host_kind;

}  // namespace pc
