/*
 * Runs the built clockfmt as a separate process and checks its output and exit status. The listing
 * helper lays out bare entries the way the program does, so the tests need to state only the
 * texts. An afternoon time is checked in every style, midnight on its first line only, and
 * unusable arguments by their message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

// Entries right-aligned in 19 columns, four to a line; the 27th is followed
// by a blank and no line end.
std::string listing(const std::vector<std::string>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An entry may have at most 19 characters: a longer one would wrap the unsigned
        // subtraction and make the string constructor throw.
        out += std::string(19 - entries[i].size(), ' ') + entries[i];
        out += (i + 1) % 4 ? " " : "\n";
    }
    return out;
}

// The entries stand in the order of the program's loops. 13:05 appears twice because padding does
// not change an hour of two digits.
TEST(ClockfmtRun, TwentySevenStyles) {
    const std::vector<std::string> entries = {
        "1:05 pm",        "1:05 p.m.",        "1:05 PM",        "13:05",
        "01:05 pm",       "01:05 p.m.",       "01:05 PM",       "13:05",
        "1:05:09 pm",     "1:05:09 p.m.",     "1:05:09 PM",     "13:05:09",
        "01:05:09 pm",    "01:05:09 p.m.",    "01:05:09 PM",    "13:05:09",
        "1:05:09.07 pm",  "1:05:09.07 p.m.",  "1:05:09.07 PM",  "13:05:09.07",
        "01:05:09.07 pm", "01:05:09.07 p.m.", "01:05:09.07 PM", "13:05:09.07",
        "05:09",          "05:09.07",         "09.07"};
    testsupport::RunResult r =
        testsupport::run({testsupport::program("clockfmt"), "13", "5", "9", "7"});
    EXPECT_EQ(r.out, listing(entries));
    EXPECT_EQ(r.status, 0);
}

// The fifth argument must have no effect, since only the first four are read.
TEST(ClockfmtRun, HoursOfTheMorning) {
    // 0 stays 0 on the 12-hour clock.
    testsupport::RunResult r =
        testsupport::run({testsupport::program("clockfmt"), "0", "30", "0", "0", "extra"});
    // One line is 80 characters: four entries of 19, each followed by a blank or the line end.
    EXPECT_EQ(r.out.substr(0, 80), listing({"0:30 am", "0:30 a.m.", "0:30 AM", "0:30"}));
}

TEST(ClockfmtRun, RefusalsAndUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        int status;
    };
    const Case cases[] = {
        {{"24", "0", "0", "0"}, "\nInvalid time.\n", 1},
        {{"0", "60", "0", "0"}, "\nInvalid time.\n", 1},
        {{"0", "0", "60", "0"}, "\nInvalid time.\n", 1},
        {{"0", "0", "0", "100"}, "\nInvalid time.\n", 1},
        {{"-1", "0", "0", "0"}, "\nInvalid time.\n", 1},  // 255 in 8 bits
        {{"99999", "0", "0", "0"}, "\nInvalid time.\n", 1},
        // Beyond a byte field: refused, not taken as its low 8 bits (9, 5, 7).
        {{"265", "5", "9", "7"}, "\nInvalid time.\n", 1},
        {{"1", "261", "9", "7"}, "\nInvalid time.\n", 1},
        {{"1", "5", "9", "263"}, "\nInvalid time.\n", 1},
        {{"13", "5", "9"}, "\nUse CLOCKFMT hour minute second hsecond\n", 0},
        {{}, "\nUse CLOCKFMT hour minute second hsecond\n", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{testsupport::program("clockfmt")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::RunResult r = testsupport::run(argv);
        // The label is the first argument, which the case without arguments does not have.
        EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.status, c.status);
    }
}

}  // namespace
