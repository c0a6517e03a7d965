// The usage that epochday --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// Describes the three call forms that epochday tells apart by operand count: three for a date, one
// for a day number, six for a pair of dates.
inline constexpr ProgramHelp epochday_help = {
    "epochday",
    "Usage: epochday month day year\n"
    "       epochday jdn\n"
    "       epochday m1 d1 y1 m2 d2 y2\n"
    "A date to its weekday and Julian day number, a Julian day number to its\n"
    "date, or the days between (and including) two dates, all in the\n"
    "Gregorian calendar (proleptic before 15 October 1582).\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
};
