// The host machine: every area answered from the real Linux system.
#include "platform/machine.h"
#include "platform/host/areas.h"

namespace pc {

const Machine* host_machine() {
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
    };
    return &m;
}

}  // namespace pc
