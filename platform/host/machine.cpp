// The host machine: every area answered from the real Linux system.
#include "platform/host/host_machine.h"

#include "platform/dos_state.h"
#include "platform/host/areas.h"

namespace pc {

const Machine* host_machine() {
    static DosState dos;
    static const Machine m = {
        "host",
        &host::console_ops,
        &host::clock_ops,
        &host::video_ops,
        &host::keyboard_ops,
        &host::ports_ops,
        &host::process_ops,
        &host::printer_ops,
        &host::files_ops,
        &host::dirs_ops,
        &host::drives_ops,
        &host::bios_disk_ops,
        &host::spool_ops,
        nullptr,
        &dos,
    };
    return &m;
}

static const Machine* host_start(const char*, char*, int) {
    return host_machine();
}

const MachineKind host_kind = {"host", host_start};

}  // namespace pc
