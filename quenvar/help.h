// The usage that quenvar --help prints.
#pragma once

#include "toolkit/dos/program_prologue.h"

// program_main hands this to program_prologue before converter_run, and a result of 0 or more from
// there ends the run. The usage is one literal joined from adjacent pieces, so a piece without its
// "\n" runs into the next line. Descriptions of subcommands and options start at printed column
// 33, counted from 0; an escaped quote takes two characters here but prints as one, which is why
// the pictun line looks two columns off in the source. An entry too long for that column, such as
// round, puts its description on the next line. The text is fixed, so a changed default, such as
// the 2 of --bearers, must be edited here too.
inline constexpr ProgramHelp quenvar_help = {
    "quenvar",
    "Usage: quenvar [word]                 the demonstration, or recording it\n"
    "       quenvar -i|--interactive       converting from the keyboard, full-screen\n"
    "       quenvar SUBCOMMAND [OPTIONS]   converting on the command line\n"
    "Converts dates between the Mayan and the Western calendars.  Without an\n"
    "argument it plays its stored demonstration: it waits for a key at each\n"
    "explanation, and Escape ends it.  With the recording word it records a new\n"
    "demonstration from the keyboard instead.\n"
    "\n"
    "Subcommands (an entry of - reads one entry a line from standard input):\n"
    "  lc LONGCOUNT [+DAYS|-DAYS] ... long counts, each moved by a number of days\n"
    "  date M/D/Y[g|j] ...            Western dates (Gregorian without a letter),\n"
    "                                 or YYYY-MM-DD[g|j]\n"
    "  round \"4 Ahau 3 Kankin\" [FROM_YEAR TO_YEAR]\n"
    "                                 a tzolkin/haab date and its days in a range\n"
    "  pictun \"A + B\" ...             eight-place numbers added or subtracted\n"
    "  sequence START [COUNT]         COUNT days (3) from a Western date or long count\n"
    "  today                          today's date in every calendar\n"
    "Options, before or after the subcommand (a long option may be shortened\n"
    "to a prefix no other shares; -- ends them):\n"
    "  --correlation NUMBER|NAME      correlation number, or a name or its prefix\n"
    "  --bearers 0|1|2                year bearers Kan.., Akbal.., Ik.. (2)\n"
    "  --month-base 0|1               haab days counted from 0 or from 1 (0)\n"
    "  --dmy                          Western dates typed day/month/year\n"
    "  --json                         one JSON object a line\n"
    "\n"
    "Settings:\n"
    "  TOOLKIT_MACHINE   a machine description file: run on that simulated PC\n"
    "  TOOLKIT_DRIVES    the drive map, for example C=/home/me/dos,D=/mnt/stick\n"
    "  TOOLKIT_PRINTER   a file pages are appended to, or |command (~/PRN.TXT)\n"
};
