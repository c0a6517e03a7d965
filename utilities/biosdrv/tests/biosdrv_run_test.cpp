// biosdrv run as a user runs it, on the host and on simulated machines.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;
using testsupport::TempDir;

// Passes the description as a file named in the environment. The temporary directory stays in
// scope until run has returned, so the file is there while the program reads it.
static testsupport::RunResult on_machine(const std::string& description) {
    TempDir t;
    RunOptions opt;
    opt.env = {"TOOLKIT_MACHINE=" + t.write("machine.txt", description)};
    return run({program("biosdrv")}, opt);
}

// Compares the whole output, blank lines included. The first case describes neither A nor a hard
// disk, so 1.44MB and 615 x 4 x 17 are what the simulated machine supplies by itself. With the
// BIOS date 12/01/83 the drives are still counted, but the geometry of each is refused.
TEST(BiosdrvRun, DrivesWithTheirTypeAndGeometry) {
    const struct {
        const char* description;
        const char* out;
    } cases[] = {
        {"bios.floppy.units = 2\nbios.floppy.B = 360K empty\n",
         "\nNumber of floppy drives = 2"
         "\nFloppy drive #0: 1.44MB 3.5\" floppy disk drive with\n"
         "18 sectors per track, 80 tracks and 2 heads.\n"
         "\nFloppy drive #1: 360KB 5.25\" floppy disk drive with\n"
         "9 sectors per track, 40 tracks and 2 heads.\n"
         "\nNumber of hard drives = 1"
         "\nHard drive #0: Fixed disk drive with\n"
         "17 sectors per track, 615 tracks and 4 heads.\n"},
        // 80h and 82h without 81h: the count stops at the gap
        {"bios.floppy.units = 0\nbios.disk.80 = 1024 16 63\nbios.disk.82 = 306 4 17\n",
         "\nNumber of floppy drives = 0"
         "\nNumber of hard drives = 1"
         "\nHard drive #0: Fixed disk drive with\n"
         "63 sectors per track, 1024 tracks and 16 heads.\n"},
        {"bios.date = 12/01/83\nbios.floppy.A = 720K\n",
         "\nNumber of floppy drives = 1"
         "\nFloppy drive #0: Function not supported by BIOS.\n"
         "\nNumber of hard drives = 1"
         "\nHard drive #0: Function not supported by BIOS.\n"},
        {"bios.date = 01/10/84\nbios.floppy.units = 0\nbios.disk.80 = none\n",
         "\nNumber of floppy drives = 0\nNumber of hard drives = 0"},
    };
    for (const auto& c : cases) {
        testsupport::RunResult r = on_machine(c.description);
        // Holds for the refused geometries and for a machine without drives as well.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.description;
    }
}

// A faulty description ends the run with status 2, and the message has to name the setting at
// fault.
TEST(BiosdrvRun, BadDescriptionIsNamed) {
    testsupport::RunResult r = on_machine("bios.disk.80 = 2000 4 17\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bios.disk.80 wants cylinders"), std::string::npos) << r.err;
}

// Runs twice on one made-up sysfs tree that differs only in the BIOS date: the old date gives
// counts without geometry, the later one gives both.
TEST(BiosdrvRun, HostDisksFromTheKernel) {
    TempDir sys;
    // Sizes are in 512-byte sectors: 1440 of them make the 720KB expected below.
    sys.write("block/fd0/size", "1440\n");
    // With 255 heads and 63 sectors a cylinder has 16065 sectors; 2097152 / 16065 is 130 and a
    // remainder, hence 130 tracks.
    sys.write("block/sda/size", "2097152\n");  // 1 GiB
    sys.write("block/sda/removable", "0\n");
    sys.write("block/sda/device/vendor", "x\n");
    // Has a size like the others but must not be counted: one hard drive is expected.
    sys.write("block/loop0/size", "2048\n");
    sys.write("class/dmi/id/bios_date", "12/01/1983\n");
    RunOptions opt;
    // The nodev directory is not created, which keeps the host's real devices out of the result.
    opt.env = {"TOOLKIT_SYSFS=" + sys.path(), "TOOLKIT_DEVDIR=" + sys.path() + "/nodev"};
    testsupport::RunResult r = run({program("biosdrv")}, opt);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "\nNumber of floppy drives = 1\nFloppy drive #0: Function not supported by BIOS.\n"
              "\nNumber of hard drives = 1\nHard drive #0: Function not supported by BIOS.\n");
    sys.write("class/dmi/id/bios_date", "06/30/2019\n");
    r = run({program("biosdrv")}, opt);
    EXPECT_EQ(r.out,
              "\nNumber of floppy drives = 1"
              "\nFloppy drive #0: 720KB 3.5\" floppy disk drive with\n"
              "9 sectors per track, 80 tracks and 2 heads.\n"
              "\nNumber of hard drives = 1"
              "\nHard drive #0: Fixed disk drive with\n"
              "63 sectors per track, 130 tracks and 255 heads.\n");
}

}  // namespace
