// The usage that selfsave --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// The program's main passes this to program_start before it touches the saved values; a result of
// 0 or more ends the run there.
inline constexpr ProgramHelp selfsave_help = {
    "selfsave",
    "Usage: selfsave\n"
    "Shows two values kept inside its own executable, asks for new ones and\n"
    "writes them back into the executable for the next run.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
