/*
 * Runs the built dayfmt program and compares its output and exit status with a fixed list of
 * entries. The helper listing() turns that list into the exact expected text, with or without the
 * pause, and the first four tests use it for a pipe, a file, a terminal and a simulated machine.
 * They differ in where standard output goes, since that alone decides whether the program pauses.
 * The last test covers refused dates, missing arguments and years other than 1991.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

// The 54 entries for 5 January 1991, each padded to 39 columns; a blank
// after the odd entries, a line end after the even ones.
const char* const entries_1991[54] = {
    "1/5/91",
    "Sat 1/5/91",
    "Saturday, 1/5/91",
    "Jan 5, 91",
    "Sat Jan 5, 91",
    "Saturday, Jan 5, 91",
    "January 5, 91",
    "Sat January 5, 91",
    "Saturday, January 5, 91",
    "1/5/91",
    "Sat 1/5/91",
    "Saturday, 1/5/91",
    "Jan 5th, 91",
    "Sat Jan 5th, 91",
    "Saturday, Jan 5th, 91",
    "January 5th, 91",
    "Sat January 5th, 91",
    "Saturday, January 5th, 91",
    "01/05/91",
    "Sat 01/05/91",
    "Saturday, 01/05/91",
    "Jan 05, 91",
    "Sat Jan 05, 91",
    "Saturday, Jan 05, 91",
    "January 05, 91",
    "Sat January 05, 91",
    "Saturday, January 05, 91",
    "1/5/1991",
    "Sat 1/5/1991",
    "Saturday, 1/5/1991",
    "Jan 5, 1991",
    "Sat Jan 5, 1991",
    "Saturday, Jan 5, 1991",
    "January 5, 1991",
    "Sat January 5, 1991",
    "Saturday, January 5, 1991",
    "1/5/1991",
    "Sat 1/5/1991",
    "Saturday, 1/5/1991",
    "Jan 5th, 1991",
    "Sat Jan 5th, 1991",
    "Saturday, Jan 5th, 1991",
    "January 5th, 1991",
    "Sat January 5th, 1991",
    "Saturday, January 5th, 1991",
    "01/05/1991",
    "Sat 01/05/1991",
    "Saturday, 01/05/1991",
    "Jan 05, 1991",
    "Sat Jan 05, 1991",
    "Saturday, Jan 05, 1991",
    "January 05, 1991",
    "Sat January 05, 1991",
    "Saturday, January 05, 1991",
};

// Kept as a copy of the program's prompt; the terminal test also waits for this text before it
// sends its key, so both must change together.
const char prompt[] = "Press a key ... ";
// One backspace for each of the 16 characters of the prompt, its trailing blank included.
const std::string backspaces(16, '\b');

// The listing, with `pause` inserted right after the 46th entry.
std::string listing(const std::string& pause) {
    std::string out;
    for (int i = 0; i < 54; ++i) {
        std::string e = entries_1991[i];
        // No entry is longer than 39 characters, so resize only ever pads here and never cuts.
        e.resize(39, ' ');
        out += e + ((i + 1) % 2 ? " " : "\n");
        if (i + 1 == 46) out += pause;
    }
    return out;
}

// A terminal turns each line end into a carriage return and a line feed on output; dropping the
// carriage returns lets the text compare with listing().
std::string without_cr(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\r') out += c;
    return out;
}

TEST(DayfmtRun, ListsFiftyFourStylesWithoutPauseIntoAPipe) {
    testsupport::RunResult r = testsupport::run({testsupport::program("dayfmt"), "1", "5", "1991"});
    EXPECT_EQ(r.out, listing(""));
    EXPECT_EQ(r.status, 0);
}

TEST(DayfmtRun, NeverPausesIntoAFileEvenWithATerminalAtHand) {
    testsupport::TempDir dir;
    std::string file = dir.path() + "/list.txt";
    testsupport::RunOptions opt;
    opt.timeout_ms = 5000;  // a pause would wait for a key that never comes
    // The shell takes the first argument after its script as $0 and the next as $1, so both paths
    // are passed whole and need no quoting inside the script. Only standard output is redirected;
    // the terminal stays attached for input.
    testsupport::RunResult r = testsupport::run_pty(
        {"/bin/sh", "-c", "\"$0\" 1 5 1991 > \"$1\"", testsupport::program("dayfmt"), file}, {},
        opt);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    // Nothing may reach the terminal, neither the entries nor the prompt.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(testsupport::read_file(file), listing(""));
}

TEST(DayfmtRun, PausesOnTheConsoleAfterThe46thEntryForOneUnechoedKey) {
    testsupport::RunResult r =
        testsupport::run_pty({testsupport::program("dayfmt"), "1", "5", "1991"}, {{prompt, "x"}});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    // A key that reaches the terminal before the program has switched its
    // echo off is echoed by the terminal itself, not by the program; only
    // that one place may show it.
    std::string out = without_cr(r.out);
    std::string typed_ahead = std::string(prompt) + "x";
    size_t at = out.find(typed_ahead);
    // The typed text is 17 characters long, so the x lies 16 past the start of the prompt; just
    // that character goes. An x echoed anywhere else stays in the text and fails the comparison.
    if (at != std::string::npos) out.erase(at + typed_ahead.size() - 1, 1);
    EXPECT_EQ(out, listing(prompt + backspaces));
}

TEST(DayfmtRun, OnTheSimulatedMachineOnlyTheConsolePauses) {
    testsupport::TempDir dir;
    // The description supplies one key, which is what the single pause takes.
    std::string console = dir.write("console.pc", "console.stdout = console\nconsole.keys = k\n");
    std::string printer = dir.write("printer.pc", "console.stdout = device\n");
    testsupport::RunOptions opt;
    // The same run() call serves both halves of this test, so the machine description alone makes
    // the difference between pausing and not pausing.
    opt.env = {"TOOLKIT_MACHINE=" + console};
    testsupport::RunResult r =
        testsupport::run({testsupport::program("dayfmt"), "1", "5", "1991"}, opt);
    EXPECT_EQ(r.out, listing(prompt + backspaces));
    EXPECT_EQ(r.status, 0);
    opt.env = {"TOOLKIT_MACHINE=" + printer};
    r = testsupport::run({testsupport::program("dayfmt"), "1", "5", "1991"}, opt);
    EXPECT_EQ(r.out, listing(""));
    EXPECT_EQ(r.status, 0);
}

TEST(DayfmtRun, RefusalsAndOtherYears) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        int status;
    };
    // The oversized numbers are chosen to look valid if their high bits were dropped: 65537 is
    // 65536 + 1, 65541 is 65536 + 5, and 4294969287 is 2^32 + 1991. Missing arguments get the
    // usage line with status 0, while a bad date gives status 1.
    const Case cases[] = {
        {{"2", "29", "1991"}, "\nInvalid date.\n", 1},
        {{"13", "1", "1991"}, "\nInvalid date.\n", 1},
        {{"x", "1", "1991"}, "\nInvalid date.\n", 1},
        // Numbers beyond their fields: refused, never used as held values.
        {{"65537", "5", "1991"}, "\nInvalid date.\n", 1},
        {{"1", "65541", "1991"}, "\nInvalid date.\n", 1},
        {{"1", "5", "4294969287"}, "\nInvalid date.\n", 1},
        {{}, "\nUse DAYFMT month day year\n", 0},
        {{"1", "5"}, "\nUse DAYFMT month day year\n", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{testsupport::program("dayfmt")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::RunResult r = testsupport::run(argv);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
    }
    // 29 February 1992 is accepted; a year outside 1901..1999 stays whole in
    // the two-digit rounds.
    testsupport::RunResult r =
        testsupport::run({testsupport::program("dayfmt"), "2", "29", "1992"});
    EXPECT_EQ(r.status, 0);
    // The first 40 characters are one entry: 7 of text, 32 of padding up to column 39 and the
    // separating blank.
    EXPECT_EQ(r.out.substr(0, 40), std::string("2/29/92").append(33, ' '));
    r = testsupport::run({testsupport::program("dayfmt"), "1", "5", "2024", "ignored"});
    EXPECT_EQ(r.status, 0);
    // One whole line of two entries: 8 + 32 makes 40, then 12 + 27 makes 39 and the line end is
    // the 80th character. The fourth argument, "ignored", must change nothing.
    EXPECT_EQ(r.out.substr(0, 80), std::string("1/5/2024").append(32, ' ') +
                                       std::string("Fri 1/5/2024").append(27, ' ') + "\n");
}

}  // namespace
