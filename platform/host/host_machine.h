// The host machine: every area answered from the real Linux system.
#pragma once

#include "platform/machine.h"

namespace pc {

// The program's host machine, the one a program runs on.
const Machine* host_machine();

// Another host machine over the same system, with state of its own (open
// handles, clock offset, ports, printer job, spooler connection); ended by
// host_machine_delete, which finishes its printer job.
const Machine* host_machine_new();
void host_machine_delete(const Machine* m);

// Its entry in the registry of machines, "host".
extern const MachineKind host_kind;

}  // namespace pc
