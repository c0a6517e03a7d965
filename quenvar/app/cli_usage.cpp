/*
 * Supplies the command line's help as one constant text, leaving the choice of output stream to
 * the caller.
 */
#include "quenvar/app/cli.h"

namespace quenvar {

// The pointer is to a string literal, which lasts for the whole run and must be neither freed nor
// written to.
const char* usage_text() {
    // Adjacent literals join into one string, so a piece without its \n would run into the next
    // line. The wording is tied to the code only by hand: "Gregorian without a letter", for one,
    // holds because western_read falls back to 'G'.
    return "Use: quenvar                  run the self-running demonstration\n"
           "     quenvar -i|--interactive convert from the keyboard, full screen\n"
           "     quenvar SUBCOMMAND [OPTIONS]\n"
           "Subcommands (an entry of - reads one entry a line from standard input):\n"
           "  lc LONGCOUNT [+DAYS|-DAYS]     a long count, moved by a number of days\n"
           "  date M/D/Y[g|j]                a Western date (Gregorian without a letter)\n"
           "  round \"4 Ahau 3 Kankin\" [FROM_YEAR TO_YEAR]\n"
           "                                 a tzolkin/haab date and its days in a range\n"
           "  pictun \"A + B\"                 eight-place numbers added or subtracted\n"
           "  sequence START [COUNT]         COUNT days (3) from a Western date or long count\n"
           "  today                          today's date in every calendar\n"
           "Options:\n"
           "  --correlation NUMBER|NAME      correlation number, or a name or its prefix\n"
           "  --bearers 0|1|2                year bearers Kan.., Akbal.., Ik.. (2)\n"
           "  --month-base 0|1               haab days counted from 0 or from 1 (0)\n"
           "  --dmy                          Western dates typed day/month/year\n"
           "  --json                         one JSON object a line\n";
}

}  // namespace quenvar
