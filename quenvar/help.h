// The usage that quenvar --help prints.
#pragma once

#include "toolkit/dos/program_start.h"

inline constexpr ProgramHelp quenvar_help = {
    "quenvar",
    "Usage: quenvar [word]\n"
    "Converts dates between the Mayan and the Western calendars, full-screen.\n"
    "Without an argument it plays its stored demonstration: it waits for a key\n"
    "at each explanation, and Escape ends it.  With the recording word it\n"
    "records a new demonstration from the keyboard instead.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_PRINTER   a file pages are appended to, or |command (~/PRN.TXT)\n"
};
