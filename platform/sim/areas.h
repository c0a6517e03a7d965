// The operation tables of the sim machine, one an area.
#pragma once

#include "platform/console.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/process.h"
#include "platform/printer.h"
#include "platform/files.h"
#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/bios_disk.h"
#include "platform/spool.h"
#include "platform/sim/sim.h"

namespace pc::sim {

// The extern matters: a const at namespace scope is otherwise private to its source file. The
// definitions repeat it, so they link even where this header is not included.
extern const ConsoleOps console_ops;
extern const ClockOps clock_ops;
extern const VideoOps video_ops;
extern const KeyboardOps keyboard_ops;
extern const PortOps ports_ops;
extern const ProcessOps process_ops;
extern const PrinterOps printer_ops;
extern const FileOps files_ops;
extern const DirOps dirs_ops;
extern const DriveOps drives_ops;
extern const BiosDiskOps bios_disk_ops;
extern const SpoolOps spool_ops;
// An area joins a name, a reset function and a configure function. In the bios, clock and console
// areas configure answers 1 for a key it took, 0 for a key it does not know, and -1 with the
// reason in why for a bad value.
extern const SimArea console_area;
extern const SimArea clock_area;
extern const SimArea video_area;
extern const SimArea keyboard_area;
extern const SimArea ports_area;
extern const SimArea process_area;
extern const SimArea printer_area;
extern const SimArea files_area;
extern const SimArea dirs_area;
extern const SimArea drives_area;
extern const SimArea bios_disk_area;
extern const SimArea spool_area;

// The active page's text and attributes to s's video.dump file, when one
// was set, for a headless run's caller: done when the first simulated
// machine ends, at exit.
void video_dump(Sim& s);

}  // namespace pc::sim
