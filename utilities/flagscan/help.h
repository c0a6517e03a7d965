// The usage that flagscan --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Carries the name and usage text of flagscan, including the default !HSV, which program_main
// copies in when no attribute operand is given; the two must change together.
inline constexpr ProgramHelp flagscan_help = {
    "flagscan",
    "Usage: flagscan file_spec [attribute_spec]\n"
    "Lists the entries that match file_spec (quote a pattern with * or ?) and\n"
    "an attribute specification: letters of RHSVDA wanted, then ! and letters\n"
    "refused, for example AS!R; !HSV when none is given.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
