// The record of one host machine: the state of each of its areas, each
// declared by its area, the DOS behaviour's record over it, and its
// machine, whose state field points back at the record, so that every slot
// reaches what it changes through the machine it was called through
// (host_of).  What the real system holds (files, the terminal, the clock)
// stays the system's; the record holds what the machine keeps of its own.
#pragma once

#include "platform/dos_state.h"
#include "platform/host/bios_disk_sys.h"
#include "platform/host/clock_host.h"
#include "platform/host/console_host.h"
#include "platform/host/dirs_host.h"
#include "platform/host/drive_map.h"
#include "platform/host/files_host.h"
#include "platform/host/keyboard_host.h"
#include "platform/host/ports_host.h"
#include "platform/host/printer_host.h"
#include "platform/host/spool_host.h"
#include "platform/host/video_host.h"
#include "platform/machine.h"

namespace pc::host {

struct Host {
    Machine machine{};
    DosState dos;
    BiosDiskState bios_disk;
    ClockState clock;
    ConsoleState console;
    FilesState files;
    DirsState dirs;
    KeyboardState keyboard;
    PortsState ports;
    DriveMap drives;
    PrinterState printer;
    SpoolState spool;
    HostVideo video;

    // The host areas' tables over this record.
    Host();
    // The machine points at the record: never copied or moved.
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
};

// The record of a host machine (or of a machine copied from one).
inline Host& host_of(const Machine* m) {
    return *static_cast<Host*>(m->state);
}

}  // namespace pc::host
