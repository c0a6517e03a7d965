// The usage that pathpart --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Holds the text main gives to program_start; a result of zero or more from that call ends
// pathpart before its first prompt.
inline constexpr ProgramHelp pathpart_help = {
    "pathpart",
    "Usage: pathpart\n"
    "Reads DOS paths, one a line, and shows each split into drive, directory,\n"
    "name and extension, normalised and rebuilt.  An empty line ends it.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
