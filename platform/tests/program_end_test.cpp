// How a full-screen program ends when its keys do: run as a user runs it,
// on the simulated machine (keys from the description, none left) and on
// a pseudo-terminal (Escape while the stored demonstration waits to type
// its next key).  Either way the program ends with its status and, on the
// host, the terminal is given back on the way out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/run.h"

namespace {

// The screen given back after it was last taken: the alternate screen
// left and the cursor shown.
void expect_terminal_given_back(const std::string& out, const std::string& how) {
    size_t entered = out.rfind("\x1b[?1049h");
    ASSERT_NE(entered, std::string::npos) << how << ": the full screen was taken";
    EXPECT_NE(out.find("\x1b[?1049l", entered), std::string::npos) << how << ": and given back";
    EXPECT_NE(out.find("\x1b[?25h", entered), std::string::npos) << how << ": cursor shown";
}

// When no key can come any more at a key wait, the program ends with
// status 1; keys enough to reach its own end give its own status.
TEST(ProgramEnd, KeysRunningOutAtAKeyWaitEndTheProgramOnTheSimulatedMachine) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> args;
        const char* keys;
        int status;
        const char* shown;  // text on the screen when it ended
    } cases[] = {
        {"demo, no keys", SCREEN_DEMO, {}, "", 1, "Arrows move"},
        {"demo, keys out at the last wait", SCREEN_DEMO, {}, "\\e", 1, "Press a key"},
        {"demo, keys to its end", SCREEN_DEMO, {}, "\\ez", 0, "Press a key"},
        {"converter, no keys", testsupport::program("quenvar"), {"-i"}, "", 1, "Q U E N V A R"},
        // Inside the loops that refuse a key or a line and ask again, and
        // inside the menus: the keys ending leaves each of them.
        {"converter, keys out in the main menu", testsupport::program("quenvar"), {"-i"},
         "<Down><Down>", 1, "Pictun arithmetic"},
        {"converter, keys out in the year-bearer menu", testsupport::program("quenvar"), {"-i"},
         "Y<Enter><Down>", 1, "Akbal, Lamat, Ben, Eznab"},
        {"converter, keys out waiting for Enter", testsupport::program("quenvar"), {"-i"},
         "<Enter>x", 1, "Press Enter for menu screen"},
        {"converter, keys out at a date asked again", testsupport::program("quenvar"), {"-i"},
         "D<Enter>x<Enter>", 1, "Invalid!"},
        {"converter, keys out at the calendar asked again", testsupport::program("quenvar"),
         {"-i"}, "D<Enter>1/1/1990<Enter>x", 1, "Julian or Gregorian?"},
    };
    for (const Case& c : cases) {
        std::string dump = dir.path() + "/screen.txt";
        std::string desc = dir.write("machine.txt", std::string("clock.date = 1991-12-25\n") +
                                                        "keyboard.keys = " + c.keys + "\n" +
                                                        "video.dump = " + dump + "\n");
        std::vector<std::string> argv{c.program};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::RunOptions o;
        o.env = {"TOOLKIT_MACHINE=" + desc};
        o.timeout_ms = 10000;
        testsupport::RunResult r = testsupport::run(argv, o);
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_NE(testsupport::read_file(dump).find(c.shown), std::string::npos) << c.what;
    }
}

// A machine the settings name that cannot be started: the full-screen
// programs end before anything is shown, with status 2 and the reason.
TEST(ProgramEnd, NoMachineToRunOnEndsWithStatus2) {
    testsupport::TempDir dir;
    const std::string programs[] = {SCREEN_DEMO, testsupport::program("quenvar")};
    for (const std::string& program : programs) {
        testsupport::RunOptions o;
        o.env = {"TOOLKIT_MACHINE=" + dir.path() + "/missing.txt"};
        o.timeout_ms = 10000;
        testsupport::RunResult r = testsupport::run({program, "-i"}, o);
        EXPECT_FALSE(r.timed_out) << program;
        EXPECT_EQ(r.status, 2) << program;
        EXPECT_NE(r.err.find("TOOLKIT_MACHINE: "), std::string::npos) << program << ": " << r.err;
        EXPECT_EQ(r.out, "") << program;
    }
}

TEST(ProgramEnd, EscapeDuringTheStoredDemonstrationEndsItAndGivesTheTerminalBack) {
    testsupport::TempDir dir;
    // A copy: the converter may rewrite its own executable.
    std::string program = dir.path() + "/quenvar";
    dir.write("quenvar", testsupport::read_file(testsupport::program("quenvar")));
    ::chmod(program.c_str(), 0755);
    testsupport::RunOptions o;
    o.env = {"TOOLKIT_MACHINE"};
    o.cwd = dir.path();
    testsupport::RunResult r =
        testsupport::run_pty({program}, {{"initial letter, then press Enter.", "\x1b"}}, o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("The results of calculations"), std::string::npos) << "ended at once";
    expect_terminal_given_back(r.out, "Escape during the demonstration");
    // The demonstration's closing note, repeated where it stays in view:
    // after the screen was given back.
    size_t left = r.out.rfind("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(r.out.find("Convert your own dates: quenvar -i.", left), std::string::npos) << r.out;
}

}  // namespace
