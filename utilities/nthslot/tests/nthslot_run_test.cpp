/*
 * Runs the nthslot program once per table row and compares its whole output and exit status with
 * the expected ones. Each row becomes a command line with the program's path in front, which
 * testsupport::run executes. The rows cover found dates, a fifth weekday the month lacks, refused
 * operands and the usage text. Rows do not depend on each other, so one can be added anywhere in
 * the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

// Must match the program's own usage string exactly, including the leading newline and the lack of
// a final one.
const char usage[] =
    "\nUse: NTHSLOT n day_name month year\n"
    "This gives the date of the nth Friday or whatever\n"
    "for the specified month and year in the Gregorian calendar.\n"
    "The day name can be abbreviated, e.g. NTHSLOT 3 Fri 12 2012.";

struct Case {
    // Operands only; the loop below puts the program's path before them.
    std::vector<std::string> args;
    std::string out;
    // 0 also stands for the usage text and for a weekday that does not occur; 1, 2 and 3 mark a
    // bad n, a bad month or year, and a bad day name.
    int status;
};

TEST(NthslotRun, WholeOutputAndStatus) {
    // In the first row 1 December 2012 is a Saturday, so the first Friday is the 7th and the third
    // is 7 + 14 = 21. Rows with two bad operands pin the order of the checks: n, then month, then
    // weekday name. A short name takes the first match counting from Sunday, so T gives Tuesday,
    // not Thursday.
    const Case cases[] = {
        {{"3", "Fri", "12", "2012"},
         "\nThe 3rd Friday of the 12th month of the year 2012 is 12/21/2012.\n",
         0},
        {{"1", "mon", "3", "1991"},
         "\nThe 1st Monday of the 3rd month of the year 1991 is 3/4/91.\n",
         0},
        {{"5", "fri", "2", "1991"},
         "\nThere is no 5th Friday of the 2nd month of the year 1991.\n",
         0},
        {{"5", "FRI", "2", "1980"},
         "\nThe 5th Friday of the 2nd month of the year 1980 is 2/29/80.\n",
         0},
        {{"2", "T", "11", "1991"},
         "\nThe 2nd Tuesday of the 11th month of the year 1991 is 11/12/91.\n",
         0},
        {{"4", "th", "11", "2000"},
         "\nThe 4th Thursday of the 11th month of the year 2000 is 11/23/2000.\n",
         0},
        {{"1", "S", "1", "1900"},
         "\nThe 1st Sunday of the 1st month of the year 1900 is 1/7/1900.\n",
         0},
        {{"1", "", "1", "1900"},
         "\nThe 1st Sunday of the 1st month of the year 1900 is 1/7/1900.\n",
         0},
        {{"1", "sun", "1", "-500"},
         "\nThe 1st Sunday of the 1st month of the year -500 is 1/7/-500.\n",
         0},
        {{"1", "sun", "1", "12000"},
         "\nThe 1st Sunday of the 1st month of the year 12000 is 1/2/12,000.\n",
         0},
        {{"1", "Saturday", "1", "1991", "extra"},
         "\nThe 1st Saturday of the 1st month of the year 1991 is 1/5/91.\n",
         0},
        {{"1", "Sunday", "13", "1991"}, "\nInvalid month.\n", 2},
        {{"1", "Sunday", "0", "1991"}, "\nInvalid month.\n", 2},
        {{"6", "Sunday", "1", "1991"}, "\nInvalid n parameter.\n", 1},
        {{"0", "Sunday", "1", "1991"}, "\nInvalid n parameter.\n", 1},
        {{"x", "Sunday", "1", "1991"}, "\nInvalid n parameter.\n", 1},
        {{"6", "Sunday", "13", "1991"}, "\nInvalid n parameter.\n", 1},
        // Numbers beyond their fields: refused, never used as held values.
        {{"65537", "Sunday", "1", "1991"}, "\nInvalid n parameter.\n", 1},
        {{"1", "Sunday", "65537", "1991"}, "\nInvalid month.\n", 2},
        {{"1", "Sunday", "1", "2147483648"}, "\nInvalid year.\n", 2},
        {{"1", "Sunday", "1", "-99999999999"}, "\nInvalid year.\n", 2},
        {{"1", "Xyz", "1", "1991"}, "\nName of weekday is invalid.\n", 3},
        {{"1", "Sundays", "1", "1991"}, "\nName of weekday is invalid.\n", 3},
        {{"1", "Xyz", "13", "1991"}, "\nInvalid month.\n", 2},
        {{}, usage, 0},
        {{"3", "Fri", "12"}, usage, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{testsupport::program("nthslot")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::RunResult r = testsupport::run(argv);
        std::string label;
        // Joins all the operands, since many rows share the same first one and could not be told
        // apart by it.
        for (const std::string& a : c.args) label += a + " ";
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.status, c.status) << label;
    }
}

}  // namespace
