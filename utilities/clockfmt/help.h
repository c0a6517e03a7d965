// The usage that clockfmt --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Ties the program name to its usage text in one inline constant, shared by every source that
// includes it.
inline constexpr ProgramHelp clockfmt_help = {
    "clockfmt",
    "Usage: clockfmt hour minute second hsecond\n"
    "The time of day in each of 27 text styles.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
