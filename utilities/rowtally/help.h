// The usage that rowtally --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Pairs the program's name with its help text in one constant, which program_main hands to
// program_prologue and then program_operands before it checks for a filename.
inline constexpr ProgramHelp rowtally_help = {
    "rowtally",
    "Usage: rowtally filename\n"
    "Counts the blank and non-blank lines of a text file.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
