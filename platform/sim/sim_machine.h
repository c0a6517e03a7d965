// The simulated machine (platform/sim/sim.h), as a machine.
#pragma once

#include "platform/machine.h"

namespace pc {

// The first simulated machine: the one a program runs on and the one the
// accessors of sim.h without a machine argument act on.
const Machine* sim_machine();

// Another simulated PC, powered on, with state of its own (clock, console,
// keyboard, screen, ports, printer, process, spooler); the disks are still
// those of the first.  Ended by sim_machine_delete.
const Machine* sim_machine_new();
void sim_machine_delete(const Machine* m);

// Its entry in the registry of machines, "sim": started with a description
// file, it is powered on first and passes console output through to the real
// standard handles.
extern const MachineKind sim_kind;

}  // namespace pc
