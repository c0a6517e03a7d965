/*
 * Runs flagscan as a separate program and compares what it prints with expected text. One fixture
 * fills a real temporary directory with files, a subdirectory and a pipe. The other writes a
 * machine description and passes its path in TOOLKIT_MACHINE, which makes exact file counts and
 * console behaviour cheap to set up. Both build the argument list with the program first, and cell
 * gives the expected form of one listed entry.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/host/short_names.h"
#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;

// One entry takes 20 characters: the name right-aligned in 12, a space, six flag places and the
// end character. Four entries therefore fill 80 columns, and the fourth one ends in a newline
// instead of a space.
std::string cell(const std::string& name, const char* flags, char end) {
    char s[32];
    std::snprintf(s, sizeof s, "%12s %s%c", name.c_str(), flags, end);
    return s;
}

// A directory with every kind of entry the host has.
class FlagscanHost : public ::testing::Test {
  protected:
    // The tests below expect the read-only beta.txt to show R, the dot file H, the pipe S and the
    // subdirectory D. The working directory is set last so that bare patterns such as *.* search
    // this directory.
    void SetUp() override {
        dir.write("alpha.txt", "a");
        dir.write("beta.txt", "b");
        chmod((dir.path() + "/beta.txt").c_str(), 0444);
        dir.write(".hidden", "h");
        dir.write("Long File Name.text", "l");
        dir.write("sub/inner.txt", "i");
        mkfifo((dir.path() + "/pipe").c_str(), 0644);
        opt.cwd = dir.path();
    }
    testsupport::RunResult flagscan(std::initializer_list<std::string> args) {
        std::vector<std::string> argv = {program("flagscan")};
        argv.insert(argv.end(), args);
        return run(argv, opt);
    }
    testsupport::TempDir dir;
    RunOptions opt;
};

TEST_F(FlagscanHost, ListsTheWorkingDirectoryWithFlagsAndCounts) {
    // Aliases made from each name alone (a hash of it).
    std::string lfn = pc::host::short_alias("Long File Name.text", 0);
    std::string hidden = pc::host::short_alias(".hidden", 0);
    auto r = flagscan({"*.*"});
    // Of the six entries, the default !HSV refuses .hidden for its H and the pipe for its S, which
    // leaves four. They fill one line exactly, so the totals follow at once.
    EXPECT_EQ(r.out, "\nFiles *.* with attributes !HSV: 4\n" + cell(lfn, ".....A", ' ') +
                         cell("ALPHA.TXT", ".....A", ' ') + cell("BETA.TXT", "R....A", ' ') +
                         cell("SUB", "....D.", '\n') + " R=1   H=0   S=0   V=0   D=1   A=3  \n");
    EXPECT_EQ(r.status, 0);

    // A lone ! refuses nothing, so the hidden file and the pipe join the other four.
    r = flagscan({"*.*", "!"});
    EXPECT_NE(r.out.find(cell(hidden, ".H...A", ' ')), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PIPE ..S..."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": 6\n"), std::string::npos);

    // Only alpha.txt passes: beta.txt has the refused R, and the long name's alias does not end in
    // TXT. Each of the three unfilled places in the line of four prints a newline, hence the three
    // in a row.
    r = flagscan({"*.txt", "a!r"});
    EXPECT_EQ(r.out, "\nFiles *.TXT with attributes A!R: 1\n" + cell("ALPHA.TXT", ".....A", ' ') +
                         "\n\n\n" + " R=0   H=0   S=0   V=0   D=0   A=1  \n");
    std::string typed = lfn;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    r = flagscan({typed});
    EXPECT_NE(r.out.find(": 1\n"), std::string::npos) << r.out;
    r = flagscan({"sub\\*.*"});
    EXPECT_NE(r.out.find("INNER.TXT"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" . "), std::string::npos) << "dot entries listed";
}

// Unknown, repeated and overlong attribute letters share one message. An absent directory, an
// unmapped drive and an overlong name all count as nothing found. The status is only held below
// 128, so its exact value is left open here.
TEST_F(FlagscanHost, MessagesForUsageBadSpecificationsAndNothingFound) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{},
         "Use: FLAGSCAN file_spec [attribute_spec]\nfile attributes: RHSVDA, ! = not, e.g. "
         "FLAGSCAN K*.* AS!R\n"},
        {{"*.*", "RX"}, "\nInvalid file attribute specification.\n"},
        {{"*.*", "RR"}, "\nInvalid file attribute specification.\n"},
        {{"*.*", std::string(200, 'R')}, "\nInvalid file attribute specification.\n"},
        {{"*.XYZ"}, "\nNo files.\n"},
        {{"NOPE\\*.*"}, "\nNo files.\n"},
        {{"Q:\\*.*"}, "\nNo files.\n"},
        {{std::string(300, 'A')}, "\nNo files.\n"},
        {{"*.*", "V"}, "\nNo files.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {program("flagscan")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = run(argv, opt);
        EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_LT(r.status, 128);
    }
}

// 96 entries make 24 lines of four, one more than the 23 after which the console version prompts,
// so a pause would show here.
TEST_F(FlagscanHost, NeverPausesWithOutputRedirected) {
    for (int i = 0; i < 96; ++i) dir.write("many/f" + std::to_string(i) + ".txt", "");
    auto r = flagscan({"many\\*.*"});
    EXPECT_NE(r.out.find(": 96\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("--More--"), std::string::npos);
}

// Simulated machines: counts the host directory cannot be made to give cheaply.
class FlagscanSim : public ::testing::Test {
  protected:
    testsupport::RunResult flagscan(const std::string& machine,
                                    std::initializer_list<std::string> args) {
        std::string desc = dir.write("machine.txt", machine);
        RunOptions o;
        o.env = {"TOOLKIT_MACHINE=" + desc};
        std::vector<std::string> argv = {program("flagscan")};
        argv.insert(argv.end(), args);
        return run(argv, o);
    }
    testsupport::TempDir dir;
};

// Pins the limit from both sides: 100 entries are listed in full, while 101 give only the message.
// With 100 entries a column holds 25, so F026 stands directly to the right of F001.
TEST_F(FlagscanSim, ExactlyOneHundredAreListedOneHundredAndOneAreNot) {
    auto r =
        flagscan("console.stdout = file\nfile.C:\\MANY\\F###.TXT = count=100\n", {"C:\\MANY\\*.*"});
    EXPECT_EQ(r.out.find("\nFiles C:\\MANY\\*.* with attributes !HSV: 100\n"), 0u) << r.out;
    EXPECT_NE(r.out.find(cell("F001.TXT", ".....A", ' ') + cell("F026.TXT", ".....A", ' ')),
              std::string::npos);
    EXPECT_NE(
        r.out.find(cell("F100.TXT", ".....A", '\n') + " R=0   H=0   S=0   V=0   D=0   A=100  \n"),
        std::string::npos);
    r = flagscan("file.C:\\MANY\\F###.TXT = count=101\n", {"C:\\MANY\\*.*"});
    EXPECT_EQ(r.out, "\nMore than 100 files.\n");
}

// Entries run down the columns: six need two lines, so A and B form the first column, C and D the
// second, E and LABEL the third. Each line then has one unfilled place, which prints its newline.
TEST_F(FlagscanSim, FiveEntriesFillTwoLinesColumnByColumn) {
    auto r = flagscan(
        "file.C:\\F\\A = attrs=A\nfile.C:\\F\\B = attrs=RA\nfile.C:\\F\\C = attrs=SA\n"
        "dir.C:\\F\\D =\nfile.C:\\F\\E = attrs=\nfile.C:\\F\\LABEL = attrs=V\n",
        {"c:\\f\\*.*", "!"});
    EXPECT_EQ(r.out, "\nFiles C:\\F\\*.* with attributes !: 6\n" + cell("A", ".....A", ' ') +
                         cell("C", "..S..A", ' ') + cell("E", "......", ' ') + "\n" +
                         cell("B", "R....A", ' ') + cell("D", "....D.", ' ') +
                         cell("LABEL", "...V..", ' ') + "\n" +
                         " R=1   H=0   S=1   V=1   D=1   A=3  \n");
    // Five entries leave three places unfilled, one in the first line and two in the second, so
    // the second ends in two newlines. An empty specification is accepted and shown as a pair of
    // quotes.
    r = flagscan(
        "file.C:\\F\\A =\nfile.C:\\F\\B =\nfile.C:\\F\\C =\nfile.C:\\F\\D =\nfile.C:\\F\\E =\n",
        {"C:\\F\\*.*", ""});
    EXPECT_EQ(r.out, "\nFiles C:\\F\\*.* with attributes \"\": 5\n" + cell("A", ".....A", ' ') +
                         cell("C", ".....A", ' ') + cell("E", ".....A", ' ') + "\n" +
                         cell("B", ".....A", ' ') + cell("D", ".....A", ' ') + "\n\n" +
                         " R=0   H=0   S=0   V=0   D=0   A=5  \n");
}

// 100 entries make 25 lines, so the prompt comes once and the last two lines follow the key x. The
// eight backspaces move the cursor back over the eight characters of the prompt.
TEST_F(FlagscanSim, PausesAfterTwentyThreeLinesOnTheConsole) {
    auto r = flagscan("console.keys = x\nfile.C:\\MANY\\F###.TXT = count=100\n", {"C:\\MANY\\*.*"});
    size_t more = r.out.find("--More--\b\b\b\b\b\b\b\b");
    ASSERT_NE(more, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("--More--", more + 1), std::string::npos);
    // 23 full lines of four come before the prompt.
    std::string before = r.out.substr(0, more);
    // The heading contributes two newlines, one before and one after its text; the other 23 end
    // full lines of entries.
    EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), 2 + 23);
}

}  // namespace
