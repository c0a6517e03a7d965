// The usage that stampit --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// The main function returns the count of stamped files, but also 1 for an invalid file_spec and 3
// when nothing matches, so those statuses alone do not tell success from failure; the text
// therefore points to the manual page.
inline constexpr ProgramHelp stampit_help = {
    "stampit",
    "Usage: stampit file_spec [month-day-year] [hour:minute]\n"
    "Sets the date and time of every file that matches file_spec (a path or a\n"
    "pattern with * and ?, quoted so that the shell leaves it alone) to now or\n"
    "to the date and time given.  Hidden files and directories are left alone.\n"
    "The exit status is the number of files stamped, or a failure code: see the\n"
    "manual page for how a script tells them apart.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
