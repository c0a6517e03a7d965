// Every utility says no to an argument it cannot read: a number that is not
// a whole number, an unknown option; and "--" lets a name that looks like an
// option through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::run;

// One row of the table below: a command line and the exact answer it must give. The loop runs each
// row in a fresh process through run(), which captures standard output and the exit status, and
// compares both whole, so a half-right answer printed before the refusal fails too.
struct Case {
    // argv[0] is the bare name here; program() turns it into a path just before the run.
    std::vector<std::string> argv;  // the program, then its arguments
    std::string out;                // standard output, whole
    int status;
};

TEST(Arguments, NumbersThatAreNotWholeNumbersAreRefused) {
    // Trailing junk matters most: a parser that stops at the first bad character would take "1x"
    // as 1 and "2012abc" as 2012. With six arguments epochday reads two dates, so "2000.5" in the
    // second brings the other message.
    const Case cases[] = {
        {{"epochday", "abc"}, "Date invalid.\n", 1},
        {{"epochday", "2000-01-01"}, "Date invalid.\n", 1},
        {{"epochday", "1x", "1", "2000"}, "Date invalid.\n", 1},
        {{"epochday", "1", "1", "2000", "1", "1", "2000.5"}, "One or both dates invalid.\n", 1},
        {{"epochday", ""}, "Date invalid.\n", 1},
        {{"epochday", "-"}, "Date invalid.\n", 1},
        {{"epochday", "0x10"}, "Date invalid.\n", 1},
        {{"nthslot", "3", "Fri", "12", "2012abc"}, "\nInvalid year.\n", 2},
        {{"nthslot", "3", "Fri", "12x", "2012"}, "\nInvalid month.\n", 2},
        {{"nthslot", "3rd", "Fri", "12", "2012"}, "\nInvalid n parameter.\n", 1},
        {{"dayfmt", "12", "25", "1991x"}, "\nInvalid date.\n", 1},
        {{"dayfmt", "12", "2 5", "1991"}, "\nInvalid date.\n", 1},
        // The good forms still work.
        {{"epochday", "-5"}, "Julian day number -5 is Wednesday, 11/19/-4713 (Gregorian).\n", 0},
        {{"nthslot", "3", "Fri", "12", "2012"},
         "\nThe 3rd Friday of the 12th month of the year 2012 is 12/21/2012.\n",
         0},
    };
    for (const Case& c : cases) {
        // Copied because the row is const and the label below wants the bare name.
        std::vector<std::string> argv = c.argv;
        argv[0] = program(argv[0]);
        auto r = run(argv);
        std::string label;
        // The quotes keep an empty or blank-holding argument visible in a failure message.
        for (const std::string& a : c.argv) label += "'" + a + "' ";
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.status, c.status) << label;
    }
}

TEST(Arguments, ClockfmtRefusesAFieldThatIsNotAWholeNumber) {
    // Each row spoils a different field, first to fourth. The first element spells out its type
    // because the nested braces after it give the compiler nothing to deduce from.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"12x", "0", "0", "0"}, {"12", "abc", "0", "0"},
          {"12", "0", "1.5", "0"}, {"12", "0", "0", "-"}}) {
        std::vector<std::string> argv{program("clockfmt")};
        argv.insert(argv.end(), args.begin(), args.end());
        auto r = run(argv);
        EXPECT_NE(r.status, 0) << args[0] << " " << args[1] << " " << args[2] << " " << args[3];
        auto good = run({program("clockfmt"), "12", "0", "0", "0"});
        EXPECT_EQ(good.status, 0);
        // Reading "12x" as 12, or "abc" or "-" as 0, would print just what the good run prints.
        // "1.5" cut to 1 would not, so there the status check counts.
        EXPECT_NE(r.out, good.out);
    }
}

// Programs that take no options refuse one with their usage on standard
// error and status 2, doing nothing else.
TEST(Arguments, UnknownOptionsAreRefusedWithTheUsage) {
    const char* const programs[] = {"epochday", "nthslot",  "dayfmt",  "clockfmt",
                                    "stampit",  "flagscan", "pathpart", "curdirs",
                                    "dpbshow",  "biosdrv",  "rowtally", "selfsave",
                                    "queuectl"};
    for (const char* p : programs) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--bogus"}, {"1", "-x"}, {"--bogus=1", "2", "3"}}) {
            std::vector<std::string> argv{program(p)};
            argv.insert(argv.end(), args.begin(), args.end());
            // Input is waiting, so a program that went on to its work would have something to
            // read.
            auto r = run(argv, {.input = "typed\n1\n"});
            // The option is the first word or, after the operand "1", the second; "--bogus=1" must
            // be reported with its value.
            std::string bad = args[0][0] == '-' ? args[0] : args[1];
            EXPECT_EQ(r.status, 2) << p << " " << bad;
            EXPECT_EQ(r.out, "") << p << " " << bad;
            // Position 0 means nothing may precede the message on standard error.
            EXPECT_EQ(r.err.find(std::string(p) + ": unknown option " + bad + "\nUsage: "), 0u)
                << p << " " << bad << "\n"
                << r.err;
            EXPECT_NE(r.err.find("Try '" + std::string(p) + " --help'.\n"), std::string::npos)
                << p;
        }
    }
}

TEST(Arguments, AfterTwoDashesANameLikeAnOptionIsAnOperand) {
    testsupport::TempDir dir;
    dir.write("-X.TXT", "one\ntwo\n");
    testsupport::RunOptions o;
    o.cwd = dir.path();
    // The variable's name ends at the first "=", so its value is "C=" and the directory.
    o.env = {"TOOLKIT_DRIVES=C=" + dir.path()};
    auto r = run({program("rowtally"), "--", "-X.TXT"}, o);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The file has two lines; a 2 anywhere in the output satisfies this.
    EXPECT_NE(r.out.find('2'), std::string::npos) << r.out;
    r = run({program("flagscan"), "--", "-X.TXT"}, o);
    EXPECT_NE(r.out.find("-X.TXT"), std::string::npos) << r.out << r.err;
    // "--help" after "--" is an operand, not a request for the usage.
    r = run({program("epochday"), "--", "--help"});
    // Read as a date, "--help" fails with status 1, where an unknown option would give 2.
    EXPECT_EQ(r.out, "Date invalid.\n");
    EXPECT_EQ(r.status, 1);
    r = run({program("epochday"), "--", "-5"});
    EXPECT_EQ(r.out, "Julian day number -5 is Wednesday, 11/19/-4713 (Gregorian).\n");
}

}  // namespace
