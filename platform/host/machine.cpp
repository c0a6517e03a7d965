// The host machine: every area answered from the real Linux system, each
// machine made of a record of its own (host_state.h).
#include "platform/host/host_machine.h"

#include "platform/host/areas.h"
#include "platform/host/host_state.h"
#include "platform/host/video_host.h"

namespace pc::host {

Host::Host() {
    machine = Machine{
        "host",        &console_ops, &clock_ops,   &video_ops, &keyboard_ops,
        &ports_ops,    &process_ops, &printer_ops, &files_ops, &dirs_ops,
        &drives_ops,   &bios_disk_ops, &spool_ops, nullptr,    &dos,
        this,
    };
}

// What a host machine finishes when it ends: the printer job still open,
// as DOS finishes it when the program exits.
static void end(Host& h) {
    printer_ops.close(&h.machine);
}

}  // namespace pc::host

namespace pc {

// The program's host machine lives as long as the process: it is never
// destroyed, so that whatever runs at exit still finds it; it ends when
// the program does (machine_end, on the way back through main).
const Machine* host_machine() {
    static host::Host* const h = new host::Host;
    return &h->machine;
}

const Machine* host_machine_new() {
    return &(new host::Host)->machine;
}

// Never the program's own, nor through a machine copied from it.
void host_machine_delete(const Machine* m) {
    if (!m || &host::host_of(m) == &host::host_of(host_machine())) return;
    host::Host* h = &host::host_of(m);
    host::end(*h);
    delete h;
}

const Machine* host_machine_presented(const host::VideoPresenter* p) {
    const Machine* m = host_machine();
    host::video_power_on(host::video_of(m), p);
    return m;
}

static const Machine* host_start(const char*, char*, int) {
    return host_machine();
}

// A host that ended can be ended again: its printer has no job open.
void host_machine_end(const Machine* m) {
    host::end(host::host_of(m));
}

const MachineKind host_kind = {"host", host_start, host_machine_end};

}  // namespace pc
