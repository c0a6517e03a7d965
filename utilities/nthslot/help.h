// The usage that nthslot --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Holds the name and usage text for the start-up calls; the message for too few operands is a
// separate string in nthslot.cpp.
inline constexpr ProgramHelp nthslot_help = {
    "nthslot",
    "Usage: nthslot n day_name month year\n"
    "The date of the n-th given weekday of a month, for example\n"
    "nthslot 3 Fri 12 2012 for the third Friday of December 2012.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
