// The usage that queuectl --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Pairs the program's name with its usage text for program_main, which hands it first to
// program_prologue and then to program_operands; a result of 0 or more from either ends the run
// before the spooler's status is asked.
inline constexpr ProgramHelp queuectl_help = {
    "queuectl",
    "Usage: queuectl [file ...]\n"
    "Shows and manages the print spooler's queue from a menu; files named on\n"
    "the command line are queued first.  Offers to install the spooler\n"
    "(print.exe) when none is resident.\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_SPOOL_DIR one directory for the spooler's socket and queue\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
