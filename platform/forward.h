// The tables of a wrapper machine that passes every call on to its parent,
// with the parent as the machine called: a wrapper starts from these and
// replaces the operations it does itself.  So every operation of a machine
// beneath a wrapper receives that machine, and a wrapper's own operations
// always find their parent in m->parent, however many wrappers stand
// over it.
#pragma once

#include "platform/machine.h"

namespace pc {

extern const ConsoleOps console_forward;
extern const ClockOps clock_forward;
extern const VideoOps video_forward;
extern const KeyboardOps keyboard_forward;
extern const PortOps ports_forward;
extern const ProcessOps process_forward;
extern const PrinterOps printer_forward;
extern const FileOps files_forward;
extern const DirOps dirs_forward;
extern const DriveOps drives_forward;
extern const BiosDiskOps bios_disk_forward;
extern const SpoolOps spool_forward;

// w becomes a wrapper named name over parent: every area forwarded.
void machine_wrap(Machine* w, const Machine* parent, const char* name);

}  // namespace pc
