#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/host/printer_device.h"

#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "platform/sim/printer_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/run.h"

namespace {

TEST(SimPrinter, KeepsEveryByteAndFailsOffLine) {
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    EXPECT_EQ(pc::printer_write("a\0b\f", 4), 4);
    EXPECT_EQ(pc::printer_flush(), 0);
    pc::sim::printer_online_set(false);
    EXPECT_EQ(pc::printer_write("lost", 4), -pc::dos_err_not_ready);
    EXPECT_EQ(pc::printer_flush(), -pc::dos_err_not_ready);
    // The length is given because the text holds a zero byte. "lost" is absent: a write refused
    // off line keeps nothing.
    EXPECT_EQ(pc::sim::printer_output(), std::string("a\0b\f", 4));
    char why[64];
    EXPECT_EQ(pc::sim::configure("printer.online", "1", why, sizeof why), 0);
    EXPECT_EQ(pc::sim::configure("printer.online", "yes", why, sizeof why), -1);
    EXPECT_EQ(pc::printer_close(), 0);
    EXPECT_EQ(pc::sim::printer_jobs(), 1);
}

// The host's device is chosen when a job starts; each case ends its job.
class HostPrinter : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::host_machine());
        const char* home = std::getenv("HOME");
        saved_home = home ? home : "";
        // Tells an unset HOME from an empty one, so that TearDown can put back either.
        had_home = home != nullptr;
    }
    void TearDown() override {
        // Ends a job that a test left open, before the settings change and before the temporary
        // directory, a member, goes away.
        pc::printer_close();
        ::unsetenv("TOOLKIT_PRINTER");
        if (had_home)
            ::setenv("HOME", saved_home.c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    int print(const std::string& s) {
        return pc::printer_write(s.data(), static_cast<int>(s.size()));
    }
    testsupport::TempDir dir;
    std::string saved_home;
    bool had_home = false;
};

TEST_F(HostPrinter, FileSettingAppendsToTheFile) {
    std::string path = dir.write("prn.out", "earlier\n");
    ::setenv("TOOLKIT_PRINTER", path.c_str(), 1);
    EXPECT_EQ(print("page one\f"), 9);
    EXPECT_EQ(pc::printer_flush(), 0);
    EXPECT_EQ(pc::printer_close(), 0);
    // A write after close starts a second job, which opens the file again and must add to it, not
    // replace it.
    EXPECT_EQ(print("two\n"), 4);
    EXPECT_EQ(pc::printer_close(), 0);
    EXPECT_EQ(testsupport::read_file(path), "earlier\npage one\ftwo\n");
}

TEST_F(HostPrinter, DefaultIsAFileInTheHomeDirectory) {
    ::unsetenv("TOOLKIT_PRINTER");
    ::setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(print("kept, not printed\n"), 18);
    EXPECT_EQ(pc::printer_close(), 0);
    EXPECT_EQ(testsupport::read_file(dir.path() + "/PRN.TXT"), "kept, not printed\n");
}

TEST_F(HostPrinter, CommandSettingGetsThePagesOnItsInput) {
    std::string out = dir.path() + "/piped";
    // The text after the '|' has to run in a shell, since it uses quotes, a redirection and a
    // second command.
    std::string cmd = "|cat > '" + out + "'; echo noise";  // its own output must not show
    ::setenv("TOOLKIT_PRINTER", cmd.c_str(), 1);
    EXPECT_EQ(print("line\r\n\f"), 7);
    EXPECT_EQ(pc::printer_close(), 0);  // waits for the command
    EXPECT_EQ(testsupport::read_file(out), "line\r\n\f");
}

TEST_F(HostPrinter, CommandThatEndsEarlyFailsTheJobWithoutEndingTheProgram) {
    ::setenv("TOOLKIT_PRINTER", "|exit 3", 1);
    // A write of 1,048,576 bytes cannot finish in the pipe's buffer, so it is bound to meet the
    // closed end. By default the signal this raises would end the whole test program; the job must
    // answer an error instead.
    std::string page(1 << 20, 'x');  // more than a pipe holds
    EXPECT_EQ(print(page), -pc::printer_err_write_fault);
    // The failure stays with the job: later writes and the close report it too, until a new job
    // starts.
    EXPECT_EQ(print("more"), -pc::printer_err_write_fault);
    EXPECT_EQ(pc::printer_close(), -pc::printer_err_write_fault);
    std::string path = dir.path() + "/after";
    ::setenv("TOOLKIT_PRINTER", path.c_str(), 1);
    EXPECT_EQ(print("next job"), 8);  // a new job after close
    EXPECT_EQ(pc::printer_close(), 0);
    EXPECT_EQ(testsupport::read_file(path), "next job");
}

TEST_F(HostPrinter, FileThatCannotBeOpenedIsNotReady) {
    std::string path = dir.path() + "/no/such/dir/prn";
    ::setenv("TOOLKIT_PRINTER", path.c_str(), 1);
    // The missing directory shows at the first write, with the same code as a simulated printer
    // that is off line.
    EXPECT_EQ(print("x"), -pc::dos_err_not_ready);
}

TEST_F(HostPrinter, AnEmptySettingIsRefusedNamingIt) {
    ::setenv("TOOLKIT_PRINTER", "", 1);
    pc::host::PrinterDevice dev;
    std::string why;
    EXPECT_EQ(pc::host::printer_device(dev, why), -1);
    EXPECT_NE(why.find("TOOLKIT_PRINTER is empty"), std::string::npos) << why;
    EXPECT_EQ(print("x"), -pc::dos_err_not_ready);
}

// The printer file as another user may have placed it, tried by the user
// the test makes (root is not bound by the owners of files): in a sticky
// directory anyone may write, as /tmp is, and in the user's own home.
TEST(HostPrinterFile, NeverALinkAndNeverAFileAnotherUserCouldHavePlaced) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    testsupport::TempDir shared;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    std::string victim = u.home + "/victim";
    testsupport::TempDir scratch;
    auto owned = [&](const std::string& path, int mode, bool theirs) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::close(fd);
        if (theirs) (void)!::chown(path.c_str(), static_cast<uid_t>(u.uid), static_cast<gid_t>(u.gid));
        ::chmod(path.c_str(), static_cast<mode_t>(mode));
    };
    owned(victim, 0600, true);
    struct Case {
        std::string name;   // below its directory
        bool in_shared;     // else in the user's home
        std::function<void(const std::string&)> make;
        bool opens;
        const char* reason;  // in the refusal
    } cases[] = {
        {"root-0666", true, [&](const std::string& p) { owned(p, 0666, false); }, false,
         "belongs to another user"},
        {"root-0600", true, [&](const std::string& p) { owned(p, 0600, false); }, false,
         "belongs to another user"},
        {"link", true, [&](const std::string& p) { (void)!::symlink(victim.c_str(), p.c_str()); },
         false, "a symbolic link, not followed"},
        {"mine-0666", true, [&](const std::string& p) { owned(p, 0666, true); }, false,
         "may be written by other users"},
        {"mine-0600", true, [&](const std::string& p) { owned(p, 0600, true); }, true, ""},
        {"fresh", true, [](const std::string&) {}, true, ""},
        {"home-link", false, [&](const std::string& p) { (void)!::symlink(victim.c_str(), p.c_str()); },
         false, "a symbolic link, not followed"},
        {"home-fresh", false, [](const std::string&) {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (c.in_shared ? shared.path() : u.home) + "/" + c.name;
        c.make(path);
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipefd[0]);
            if (::setgid(static_cast<gid_t>(u.gid)) != 0 || ::setuid(static_cast<uid_t>(u.uid)) != 0)
                ::_exit(3);
            std::string w;
            int fd = pc::host::printer_file_open(path, false, w);
            bool ok = fd >= 0 && ::write(fd, "job\n", 4) == 4;
            (void)!::write(pipefd[1], w.data(), w.size());
            ::_exit(ok ? 0 : fd >= 0 ? 2 : 1);
        }
        ::close(pipefd[1]);
        std::string told;
        char buf[512];
        for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) told.append(buf, static_cast<size_t>(n));
        ::close(pipefd[0]);
        int st = 0;
        ::waitpid(pid, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        EXPECT_EQ(WEXITSTATUS(st), c.opens ? 0 : 1) << told;
        if (!c.opens) {
            EXPECT_NE(told.find("TOOLKIT_PRINTER"), std::string::npos) << told;
            EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        } else {
            struct stat fs {};
            ASSERT_EQ(::lstat(path.c_str(), &fs), 0);
            EXPECT_EQ(static_cast<int>(fs.st_uid), u.uid);
            EXPECT_EQ(fs.st_mode & 077, 0u);
        }
    }
    EXPECT_EQ(testsupport::read_file(victim), "") << "appended through a link";
}

}  // namespace
