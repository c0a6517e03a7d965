/*
 * Runs run_shell on a simulated machine whose environment, program table and typed keys the tests
 * set beforehand. The answer then has two sources: a program that started gives its exit status
 * plus one, a failed start gives the key typed at the prompt. Runs and console output pile up
 * until the next reset, so the loops reset before each case and set the environment again. The
 * last test covers the small sign and interrupt vector services.
 */
#include "toolkit/screen/shell.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/sim/process_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/screen/shell_services.h"

namespace {

class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(Shell, InterpreterRunsWithoutArgumentsAndAnswersItsStatusPlusOne) {
    pc::sim::env_set("COMSPEC", "C:\\COMMAND.COM");
    pc::sim::program_set("C:\\COMMAND.COM", 0);
    EXPECT_EQ(run_shell(0x1F), 1);
    pc::sim::program_set("C:\\COMMAND.COM", 41);
    EXPECT_EQ(run_shell(0x07), 42);
    // No reset lies between the two calls, so both runs and both prompts are on record. The single
    // argument is the program's own path, as argv[0].
    ASSERT_EQ(pc::sim::program_runs().size(), 2u);
    EXPECT_EQ(pc::sim::program_runs()[0].path, "C:\\COMMAND.COM");
    ASSERT_EQ(pc::sim::program_runs()[0].args.size(), 1u);
    EXPECT_EQ(pc::sim::program_runs()[0].args[0], "C:\\COMMAND.COM");
    EXPECT_EQ(pc::sim::console_output(1),
              "Type EXIT to return to program.\nType EXIT to return to program.\n");
    // The bottom right cell carries the attribute of the second call, 07h, not the 1Fh of the
    // first.
    EXPECT_EQ(pc::sim::screen_attr(24, 79), 0x07);
    EXPECT_EQ(pc::sim::screen_row(0), std::string(80, ' '));
}

TEST_F(Shell, StartErrorsAreExplainedAndAKeyAnswers) {
    struct Case {
        int error;
        const char* message;
    } cases[] = {
        {-2, "COMMAND.COM not found."},      {-7, "Argument list or environment too big."},
        {-8, "COMMAND.COM not executable."}, {-12, "Not enough free memory."},
        {-13, "Error! (errno = 13)"},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        pc::sim::env_set("COMSPEC", "C:\\COMMAND.COM");
        // A negative value makes the start fail with that errno: -2 is explained as not found,
        // while -13 has no wording of its own and is shown by number.
        pc::sim::program_set("COMMAND.COM", c.error);
        pc::sim::console_feed("y");
        EXPECT_EQ(run_shell(0x07), 'y') << c.message;
        EXPECT_EQ(pc::sim::console_output(1), std::string("Type EXIT to return to program.\n") +
                                                  c.message + "\nPress a key ... \a");
    }
}

TEST_F(Shell, MissingInterpreterAndAnExtendedKey) {
    pc::sim::env_set("COMSPEC", "C:\\NOWHERE\\COMMAND.COM");  // not in the program table
    // The length is given because the text begins with a zero byte, where a plain C string would
    // end.
    pc::sim::console_feed(std::string("\0;", 2));             // F1: 0, then its scan code
    EXPECT_EQ(run_shell(0x07), 0);
    EXPECT_EQ(pc::console_key_ready(), 0);  // the scan code was taken too
}

TEST_F(Shell, WithoutComspecTheUsersShellStandsIn) {
    struct Case {
        const char* comspec;
        const char* shell;
        const char* runs;
    } cases[] = {
        {"C:\\4DOS.COM", "/bin/zsh", "C:\\4DOS.COM"},
        {nullptr, "/bin/zsh", "/bin/zsh"},
        {"", "/bin/zsh", "/bin/zsh"},
        {nullptr, nullptr, "/bin/sh"},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        pc::sim::env_set("COMSPEC", c.comspec);
        pc::sim::env_set("SHELL", c.shell);
        // Only the expected program is registered, so running another would not answer 1.
        pc::sim::program_set(c.runs, 0);
        EXPECT_EQ(run_shell(0x07), 1) << c.runs;
        ASSERT_EQ(pc::sim::program_runs().size(), 1u);
        EXPECT_EQ(pc::sim::program_runs()[0].path, c.runs);
    }
}

TEST(ShellServices, SignAndVectors) {
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    EXPECT_EQ(sign_of(0.0), 1);
    // Negative zero compares equal to zero; a look at the sign bit alone would answer -1.
    EXPECT_EQ(sign_of(-0.0), 1);
    EXPECT_EQ(sign_of(2.5), 1);
    EXPECT_EQ(sign_of(-1e-300), -1);
    int_vector_set(0x23, 0xC800, 0x0104);
    std::uint16_t seg = 0, off = 0;
    int_vector_get(0x23, &seg, &off);
    EXPECT_EQ(seg, 0xC800);
    EXPECT_EQ(off, 0x0104);
}

}  // namespace
