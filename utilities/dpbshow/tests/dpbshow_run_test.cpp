// dpbshow run as a user runs it, on the host and on simulated machines.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <string>

#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;
using testsupport::TempDir;

// Writes the description to a temporary file and names it in the environment of the run. The
// directory object must live until run() returns, because the program reads the file while it
// runs.
static testsupport::RunResult on_machine(const std::string& description,
                                         const std::string& input = "") {
    TempDir t;
    RunOptions opt;
    opt.env = {"TOOLKIT_MACHINE=" + t.write("machine.txt", description)};
    opt.input = input;
    return run({program("dpbshow")}, opt);
}

// The search resumes one character after each match, so overlapping matches would count
// separately; the texts looked for here cannot overlap themselves.
static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(DpbshowRun, EmptyDisketteIsSkippedAndTheListEndsAfterTheLastDrive) {
    // The input holds two keys, one for each of the two pauses expected, after C and after D.
    testsupport::RunResult r =
        on_machine("bios.floppy.units = 1\nbios.floppy.A = empty\ndrive.D = present\n", "xy");
    EXPECT_EQ(r.status, 0) << r.err;
    // Each message is 30 characters long with its line ends, so 66 takes both and the first 6
    // characters of the next block, which shows that nothing comes between them.
    EXPECT_EQ(r.out.substr(0, 66),
              "\nDisk not present in drive A.\n\nDisk not present in drive B.\n\nDrive");
    EXPECT_EQ(count(r.out, "Drive parameter block for disk in drive "), 2);
    EXPECT_EQ(count(r.out, "in drive D:"), 1);
    EXPECT_EQ(count(r.out, "Press a key ... \n"), 2);  // the simulated console pauses
}

TEST(DpbshowRun, BlockOfA144DisketteUnderDos3) {
    testsupport::RunResult r =
        on_machine("drive.dos_version = 3.30\nbios.floppy.units = 2\nbios.floppy.B = empty\n");
    EXPECT_EQ(r.status, 0);
    // The figures depend on each other: the root directory starts at 1 + 2 x 9 = 19, its 224
    // entries of 32 bytes fill 14 sectors of 512, so data starts at 33, and 2880 - 33 leaves 2847
    // clusters of one sector.
    EXPECT_EQ(r.out.substr(0, r.out.find("Press a key")),
              "\nDrive parameter block for disk in drive A:\n"
              "Drive number = 0\n"
              "Device driver unit number =  0\n"
              "Bytes per sector = 512\n"
              "Sectors per cluster = 1\n"
              "Shift factor = 0\n"
              "Number of reserved boot sectors = 1\n"
              "Number of FATs = 2\n"
              "Number of root directory entries = 224\n"
              "Offset to first data sector = 33\n"
              "Number of clusters = 2847\n"
              "Sectors per FAT = 9\n"
              "Offset to first root directory sector = 19\n"
              "Device driver address = 0070:0100\n"
              "Media descriptor byte = F0\n");
}

TEST(DpbshowRun, PausesForAKeyOnATerminal) {
    TempDir root, sys;
    // A made-up disk list with a single disk, so that the result does not hang on the disks of the
    // host.
    sys.write("block/vda/size", "1000000\n");
    RunOptions opt;
    opt.env = {"TOOLKIT_DRIVES=C=" + root.path(), "TOOLKIT_SYSFS=" + sys.path()};
    // The key is sent when the prompt shows up. Only C is mapped, so one key is enough to reach
    // the end.
    testsupport::RunResult r =
        testsupport::run_pty({program("dpbshow")}, {{"Press a key ... ", "x"}}, opt);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(count(r.out, "Press a key ... "), 1);
    EXPECT_EQ(count(r.out, "Drive parameter block for disk in drive C:"), 1);
}

TEST(DpbshowRun, HostDriveDescribesItsFileSystem) {
    TempDir root, sys;
    sys.write("block/vda/size", "1000000\n");
    RunOptions opt;
    opt.env = {"TOOLKIT_DRIVES=C=" + root.path(), "TOOLKIT_SYSFS=" + sys.path()};
    testsupport::RunResult r = run({program("dpbshow")}, opt);
    EXPECT_EQ(r.status, 0) << r.err;
    struct statvfs fs;
    // An assertion that stops the test, because fs holds nothing usable if the call fails. The
    // expected sector size is taken from the file system under the temporary directory, since it
    // differs between hosts.
    ASSERT_EQ(::statvfs(root.path().c_str(), &fs), 0);
    // Drives are numbered from A = 0, which makes C number 2.
    EXPECT_NE(r.out.find("\nDrive parameter block for disk in drive C:\nDrive number = 2\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Bytes per sector = " + std::to_string(fs.f_frsize) + "\n"),
              std::string::npos);
    EXPECT_EQ(count(r.out, "Drive parameter block"), 1);  // D: is not mapped
    EXPECT_EQ(count(r.out, "Press a key"), 0);            // a pipe is no console
}

}  // namespace
