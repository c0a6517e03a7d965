// The usage that biosdrv --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Constant help text that program_main passes to both program_prologue and program_operands; being
// inline, it can be included by several sources and remain one object.
inline constexpr ProgramHelp biosdrv_help = {
    "biosdrv",
    "Usage: biosdrv\n"
    "Lists the diskette and hard disk drives the BIOS reports, with their type\n"
    "and geometry.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_SYSFS     the directory the disk list is read from (default /sys)\n"
    "  TOOLKIT_DEVDIR    the directory of the disk devices (default /dev)\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
