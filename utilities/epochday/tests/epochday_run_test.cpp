#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

// A copy of usage_text in epochday.cpp that has to match it character for character, leading line
// end included.
const char usage[] =
    "\nThis program provides three calendrical conversions:\n"
    "1.  For date to day-of-week and Julian day number use EPOCHDAY month day year.\n"
    "2.  For Julian day number to date and day-of-week use EPOCHDAY jdn.\n"
    "3.  For days between dates use EPOCHDAY m1 d1 y1 m2 d2 y2.\n"
    "The number of parameters (3, 1 or 6) determines the conversion performed.\n"
    "All dates are in the Gregorian calendar, taken as the proleptic Gregorian\n"
    "calendar before 15 October 1582 (Gregorian).\n";

// The arguments leave out the program's own path, which the loop puts in front.
struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
};

TEST(EpochdayRun, WholeOutputAndStatus) {
    const Case cases[] = {
        {{"2299161"}, "Julian day number 2,299,161 is Friday, 10/15/1582 (Gregorian).\n", 0},
        {{"10", "15", "1582"},
         "Day-of-week for 10/15/1582 is Friday.\nJulian day number is 2,299,161.\n",
         0},
        {{"0"}, "Julian day number 0 is Monday, 11/24/-4713 (Gregorian).\n", 0},
        {{"-1"}, "Julian day number -1 is Sunday, 11/23/-4713 (Gregorian).\n", 0},
        {{"2451545"}, "Julian day number 2,451,545 is Saturday, 1/1/2000 (Gregorian).\n", 0},
        // The lowest JDNs: their day numbers lie below 32 bits, their dates do not.
        {{"-2145184487"},
         "Julian day number -2,145,184,487 is Wednesday, 4/5/-5878028 (Gregorian).\n",
         0},
        {{"-2145184488"},
         "Julian day number -2,145,184,488 is Tuesday, 4/4/-5878028 (Gregorian).\n",
         0},
        {{"-2147483648"},
         "Julian day number -2,147,483,648 is Saturday, 5/15/-5884323 (Gregorian).\n",
         0},
        {{"2147483647"},
         "Julian day number 2,147,483,647 is Tuesday, 6/3/5874898 (Gregorian).\n",
         0},
        {{"2", "29", "1900"}, "Date invalid.\n", 1},
        {{"2", "29", "2000"},
         "Day-of-week for 2/29/2000 is Tuesday.\nJulian day number is 2,451,604.\n",
         0},
        {{"1", "1", "2000", "12", "31", "2000"}, "Days between (and including) dates = 366.\n", 0},
        {{"12", "31", "2000", "1", "1", "2000"}, "Days between (and including) dates = 366.\n", 0},
        {{"7", "4", "1776", "7", "4", "1776"}, "Days between (and including) dates = 1.\n", 0},
        {{"1", "1", "2000", "2", "30", "2000"}, "One or both dates invalid.\n", 1},
        {{"0", "1", "2000", "1", "1", "2000"}, "One or both dates invalid.\n", 1},
        // Blanks and a sign around a number are taken; anything else in it is
        // refused, never read as its leading digits or as 0.
        {{" 10", "+15", "1582 "},
         "Day-of-week for 10/15/1582 is Friday.\nJulian day number is 2,299,161.\n",
         0},
        {{" 10", "+15x", "1582abc"}, "Date invalid.\n", 1},
        {{"Jan", "1", "2000"}, "Date invalid.\n", 1},
        {{"abc"}, "Date invalid.\n", 1},
        // A month that 16 bits cannot hold is not taken for a small one.
        {{"65537", "1", "2000"}, "Date invalid.\n", 1},
        // Numbers beyond their fields are refused, not held at the end of
        // the field and then used.
        {{"2147483648"}, "Date invalid.\n", 1},
        {{"-2147483649"}, "Date invalid.\n", 1},
        {{"99999999999999999999999"}, "Date invalid.\n", 1},
        {{"1", "65537", "2000"}, "Date invalid.\n", 1},
        {{"1", "1", "4294969296"}, "Date invalid.\n", 1},
        {{"1", "1", "2000", "1", "1", "4294969296"}, "One or both dates invalid.\n", 1},
        {{"65537", "1", "2000", "1", "1", "2000"}, "One or both dates invalid.\n", 1},
        // 5,000,000 years either way: exact, beyond what 32 bits count.
        {{"1", "1", "-5000000", "1", "1", "5000000"},
         "Days between (and including) dates = 3652425001.\n",
         0},
        {{"1", "1", "6000000"}, "Date invalid.\n", 1},
        // A day number within 32 bits whose JDN is beyond them.
        {{"1", "1", "5879610"},
         "Day-of-week for 1/1/5879610 is Friday.\nJulian day number is 2,149,204,516.\n",
         0},
        {{}, usage, 0},
        {{"1", "2"}, usage, 0},
        {{"1", "2", "3", "4"}, usage, 0},
        {{"1", "2", "3", "4", "5", "6", "7"}, usage, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{testsupport::program("epochday")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::RunResult r = testsupport::run(argv);
        std::string label = c.args.empty() ? "(none)" : c.args[0] + "...";
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.status, c.status) << label;
        EXPECT_EQ(r.err, "") << label;
    }
}

}  // namespace
