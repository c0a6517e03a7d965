// The usage that curdirs --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Holds the program name and one usage text, joined from adjacent literals, so each piece must
// carry its own newline. program_main hands it to both the prologue and the operand check.
inline constexpr ProgramHelp curdirs_help = {
    "curdirs",
    "Usage: curdirs\n"
    "Lists the current directory of every drive, then moves to the parent\n"
    "directory of a drive chosen at random.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_SYSFS     the directory the disk list is read from (default /sys)\n"
    "  TOOLKIT_DEVDIR    the directory of the disk devices (default /dev)\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
