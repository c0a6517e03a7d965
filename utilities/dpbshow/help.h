// The usage that dpbshow --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Supplies the name and usage text that program_main passes first to program_prologue and then to
// program_operands, both of which can end the run before any drive is read.
inline constexpr ProgramHelp dpbshow_help = {
    "dpbshow",
    "Usage: dpbshow\n"
    "Prints the drive parameter block of every drive; on a terminal it waits\n"
    "for a key after each drive.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_SYSFS     the directory the disk list is read from (default /sys)\n"
    "  TOOLKIT_DEVDIR    the directory of the disk devices (default /dev)\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
