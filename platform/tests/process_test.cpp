#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/host/host_machine.h"
#include "platform/host/video_host.h"
#include "platform/sim/process_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/run.h"

namespace {

class SimProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(SimProcess, EnvironmentNamesIgnoreCase) {
    char why[128];
    EXPECT_EQ(pc::env_get("COMSPEC"), nullptr);
    ASSERT_EQ(pc::sim::configure("process.env.ComSpec", "C:\\COMMAND.COM", why, sizeof why), 0);
    EXPECT_STREQ(pc::env_get("COMSPEC"), "C:\\COMMAND.COM");
    // A null value removes the name, and the entry set as ComSpec is found whatever the case.
    pc::sim::env_set("comspec", nullptr);
    EXPECT_EQ(pc::env_get("COMSPEC"), nullptr);
}

TEST_F(SimProcess, ProgramsAnswerWhatTheTableSays) {
    char why[128];
    // A table entry without a directory matches that file name in whatever directory is asked for;
    // one with a directory matches the full path alone. So C:\DOS\PRINT.EXE answers 0, while
    // D:\TOOL.COM misses C:\BIN\TOOL.COM and answers -2.
    ASSERT_EQ(pc::sim::configure("process.program.PRINT.EXE", "0", why, sizeof why), 0);
    ASSERT_EQ(pc::sim::configure("process.program.C:\\BIN\\TOOL.COM", "7", why, sizeof why), 0);
    // A negative entry stands for a program that fails to start, here as not executable.
    ASSERT_EQ(pc::sim::configure("process.program.BAD.EXE", "-8", why, sizeof why), 0);
    EXPECT_EQ(pc::sim::configure("process.program.X.EXE", "zero", why, sizeof why), -1);
    struct Case {
        const char* path;
        int search;
        int want;
    } cases[] = {
        {"C:\\DOS\\PRINT.EXE", 0, 0},  // matched by its last name
        {"print.exe", 1, 0},
        {"c:\\bin\\tool.com", 0, 7},  // full path, any case
        {"D:\\TOOL.COM", 0, -2},      // another TOOL.COM
        {"BAD.EXE", 0, -pc::start_err_not_executable},
        {"PRINT.COM", 1, -pc::start_err_not_found},
    };
    for (const Case& c : cases) {
        const char* argv[] = {c.path, "/D:PRN", nullptr};
        int r = c.search ? pc::process_run_search(c.path, argv) : pc::process_run(c.path, argv);
        EXPECT_EQ(r, c.want) << c.path;
    }
    // Runs that failed to start are recorded as well, so six cases leave six entries. The
    // arguments include argv[0] and stop before the closing null.
    ASSERT_EQ(pc::sim::program_runs().size(), 6u);
    EXPECT_EQ(pc::sim::program_runs()[0].path, "C:\\DOS\\PRINT.EXE");
    EXPECT_EQ(pc::sim::program_runs()[0].args.size(), 2u);
    EXPECT_EQ(pc::sim::program_runs()[0].args[1], "/D:PRN");
}

class HostProcess : public ::testing::Test {
  protected:
    void SetUp() override { pc::machine_use(pc::host_machine()); }
    testsupport::TempDir dir;
};

TEST_F(HostProcess, ExitStatusesAndStartErrors) {
    std::string plain = dir.write("plain.txt", "not a program\n");
    std::string script = dir.write("ok.sh", "#!/bin/sh\nexit 4\n");
    ::chmod(script.c_str(), 0755);
    std::string missing = dir.path() + "/missing";
    // An exit status comes back as it is; a program ended by a signal gives 128 plus the signal's
    // number, so kill -9 gives 137. A directory and a text file that is no program both count as
    // not executable.
    struct Case {
        const char* path;
        std::vector<const char*> args;
        int want;
    } cases[] = {
        {"/bin/sh", {"sh", "-c", "exit 3"}, 3},
        {"/bin/sh", {"sh", "-c", "kill -9 $$"}, 128 + 9},
        {script.c_str(), {}, 4},  // no arguments: argv holds the name alone
        {missing.c_str(), {}, -pc::start_err_not_found},
        {plain.c_str(), {}, -pc::start_err_not_executable},
        {dir.path().c_str(), {}, -pc::start_err_not_executable},
        {"sh", {"sh", "-c", "exit 0"}, -pc::start_err_not_found},  // no search: not in the path
    };
    for (Case& c : cases) {
        // An argument list must end in null. An empty one is left alone and passed as a null
        // pointer, which makes the path the sole argument.
        if (!c.args.empty()) c.args.push_back(nullptr);
        int r = pc::process_run(c.path, c.args.empty() ? nullptr : c.args.data());
        EXPECT_EQ(r, c.want) << c.path;
    }
    const char* argv[] = {"sh", "-c", "exit 5", nullptr};
    // The bare name "sh" that failed above is found here, because this call searches the path.
    EXPECT_EQ(pc::process_run_search("sh", argv), 5);
}

// A presenter in the host video's slot that counts how the terminal is
// handed over; the screen counts as shown.
int suspended, resumed, order_ok;
void on_suspend(pc::host::HostVideo&) {
    ++suspended;
}
void on_resume(pc::host::HostVideo&) {
    ++resumed;
    if (suspended == resumed) ++order_ok;
}
void nothing(pc::host::HostVideo&) {}
int no_key(pc::host::HostVideo&, bool) {
    return -1;
}
int no_open(pc::host::HostVideo&, char*, int) {
    return -1;
}
const pc::host::VideoPresenter counting = {no_open, nothing, no_key, on_suspend, on_resume, nothing};

TEST_F(HostProcess, TerminalIsHandedOverAroundEveryRun) {
    suspended = resumed = order_ok = 0;
    pc::host::HostVideo& v = pc::host::video_of(pc::host_machine());
    pc::host::HostVideo before = v;
    v.presenter = &counting;
    v.shown = true;
    const char* argv[] = {"true", nullptr};
    EXPECT_EQ(pc::process_run("/bin/true", argv), 0);
    std::string missing = dir.path() + "/missing";
    EXPECT_LT(pc::process_run(missing.c_str(), nullptr), 0);
    v.shown = false;
    // Not shown: nothing is handed over.
    EXPECT_EQ(pc::process_run("/bin/true", argv), 0);
    v = before;
    EXPECT_EQ(suspended, 2);
    EXPECT_EQ(order_ok, 2);
}

TEST_F(HostProcess, EnvironmentIsTheProcesses) {
    ::setenv("TOOLKIT_TEST_COMSPEC", "/bin/true", 1);
    EXPECT_STREQ(pc::env_get("TOOLKIT_TEST_COMSPEC"), "/bin/true");
    ::unsetenv("TOOLKIT_TEST_COMSPEC");
    EXPECT_EQ(pc::env_get("TOOLKIT_TEST_COMSPEC"), nullptr);
}

}  // namespace
