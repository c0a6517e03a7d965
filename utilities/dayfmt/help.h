// The usage that dayfmt --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Gives program_prologue and program_operands the name and usage text of dayfmt as a constant
// fixed at compile time.
inline constexpr ProgramHelp dayfmt_help = {
    "dayfmt",
    "Usage: dayfmt month day year\n"
    "The date in each of 54 text styles, two styles a line.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
