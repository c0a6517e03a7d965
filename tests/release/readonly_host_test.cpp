// The converter installed read-only, run on the host's terminal by a user
// who may not write it: the demonstration runs to its exit windows, a
// recording says that its keys were not saved, and the file stays byte for
// byte as it was.  As root, whom mode bits do not stop, the program runs
// under setpriv as an unprivileged user; without setpriv the test is
// skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

using testsupport::PtyStep;
using testsupport::RunResult;

class ReleaseReadOnlyQuenvar : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string bin, exe, before;
    std::vector<std::string> as_user;  // the command prefix that drops root

    void SetUp() override {
        ::chmod(dir.path().c_str(), 0755);
        // Installed open to all, as another user runs it, whatever the umask.
        RunResult inst = testsupport::run(
            {"/bin/sh", "-c", "umask 022 && exec \"$0\" --install \"$1\" --prefix \"$2\"",
             RELEASE_CMAKE, RELEASE_BUILD, dir.path() + "/prefix"});
        ASSERT_EQ(inst.status, 0) << inst.out << inst.err;
        bin = dir.path() + "/prefix/bin";
        exe = bin + "/quenvar";
        before = testsupport::read_file(exe);
        ASSERT_FALSE(before.empty());
        if (::geteuid() == 0) {
            if (::access("/usr/bin/setpriv", X_OK) != 0)
                GTEST_SKIP() << "running as root without /usr/bin/setpriv";
            as_user = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        }
        ASSERT_EQ(::chmod(exe.c_str(), 0555), 0);
        ASSERT_EQ(::chmod(bin.c_str(), 0555), 0);
        // The user really cannot write there.
        std::vector<std::string> probe = as_user;
        probe.insert(probe.end(), {"/bin/sh", "-c", "echo x >> " + exe + " || exit 0; exit 1"});
        RunResult p = testsupport::run(probe);
        if (p.status == 126 || p.status == 127)
            GTEST_SKIP() << "setpriv cannot run here: " << p.err;
        ASSERT_EQ(p.status, 0) << "the installed quenvar is writable by the user of the test";
    }
    void TearDown() override {
        ::chmod(bin.c_str(), 0755);
        ::chmod(exe.c_str(), 0755);
    }
    RunResult quenvar(const std::vector<PtyStep>& steps, const char* word = nullptr) {
        std::vector<std::string> argv = as_user;
        argv.insert(argv.end(), {"/usr/bin/env", "-u", "TOOLKIT_MACHINE", "TERM=xterm-256color",
                                 "HOME=/nonexistent", exe});
        if (word) argv.push_back(word);
        testsupport::RunOptions opt;
        opt.cwd = "/";
        opt.timeout_ms = 30000;
        return testsupport::run_pty(argv, steps, opt);
    }
};

TEST_F(ReleaseReadOnlyQuenvar, TheDemonstrationRunsAndWritesNothing) {
    RunResult r = quenvar({
        {"To proceed with the demo press any other key", "\x1b"},
        {"Press a key ...", " "},
        {"The results of calculations", " "},
    });
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Q U E N V A R"), std::string::npos);
    EXPECT_EQ(testsupport::read_file(exe), before);
}

TEST_F(ReleaseReadOnlyQuenvar, ARecordingSaysItsKeysWereNotSaved) {
    RunResult r = quenvar(
        {
            {"Press up- or down-arrow", "\r"},
            {"To proceed with the demo press any other key", " \x1b[21~"},  // then F10
            {"Press a key ...", " "},
            {"The results of calculations", " "},
        },
        "quillpen");
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Keystrokes not saved: the program file cannot be written."),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Keystrokes saved."), std::string::npos);
    EXPECT_EQ(testsupport::read_file(exe), before);
}

}  // namespace
