#include "platform/printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
        had_home = home != nullptr;
    }
    void TearDown() override {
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
    std::string cmd = "|cat > '" + out + "'; echo noise";  // its own output must not show
    ::setenv("TOOLKIT_PRINTER", cmd.c_str(), 1);
    EXPECT_EQ(print("line\r\n\f"), 7);
    EXPECT_EQ(pc::printer_close(), 0);  // waits for the command
    EXPECT_EQ(testsupport::read_file(out), "line\r\n\f");
}

TEST_F(HostPrinter, CommandThatEndsEarlyFailsTheJobWithoutEndingTheProgram) {
    ::setenv("TOOLKIT_PRINTER", "|exit 3", 1);
    std::string page(1 << 20, 'x');  // more than a pipe holds
    EXPECT_EQ(print(page), -pc::printer_err_write_fault);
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
    EXPECT_EQ(print("x"), -pc::dos_err_not_ready);
}

}  // namespace
