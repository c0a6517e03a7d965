// The usage that print.exe --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

inline constexpr ProgramHelp print_help = {
    "print.exe",
    "Usage: print.exe [--stop]\n"
    "The resident print spooler: started, it leaves a copy that serves the\n"
    "print queue of every later program of the same user, and returns at once.\n"
    "queuectl starts it when asked; a second start changes nothing.\n"
    "  --stop  stop the resident copy; the queue is kept for the next start\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_SPOOL_DIR  one directory for the socket and the queue\n"
    "  TOOLKIT_SPOOL_PACE bytes a second the printer takes (0: no limit; 2000)\n"
    "  TOOLKIT_PRINTER    a file pages are appended to, or |command (~/PRN.TXT);\n"
    "                     the command gets TOOLKIT_JOB_NAME (the DOS name) and\n"
    "                     TOOLKIT_JOB_PATH (the copy being printed)\n"
};
