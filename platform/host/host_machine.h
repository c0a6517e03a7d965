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

namespace host {
struct VideoPresenter;  // video_host.h
}

// The host machine with p in its video's presenter slot (the full-screen
// programs' host: the screen shown on the terminal).
const Machine* host_machine_presented(const host::VideoPresenter* p);

// What a host machine finishes when the program on it ends (its printer
// job still open, as DOS finishes it when the program exits): the end of
// both registry entries.
void host_machine_end(const Machine* m);

// Its entry in the registry of machines, "host".
extern const MachineKind host_kind;
// The host with the terminal presenter, also "host": the entry of the
// full-screen programs' machine list (host/video_present.cpp, in the
// presenter's library).
extern const MachineKind host_screen_kind;

}  // namespace pc
