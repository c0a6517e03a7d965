// curdirs run as a user runs it, on the host and on simulated machines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;
using testsupport::TempDir;

// Runs curdirs on the simulated machine a description describes.
static testsupport::RunResult on_machine(const std::string& description) {
    // Has to outlive the run, because the program opens the description by its path.
    TempDir t;
    std::string desc = t.write("machine.txt", description);
    RunOptions opt;
    opt.env = {"TOOLKIT_MACHINE=" + desc};
    return run({program("curdirs")}, opt);
}

// With one unit, A and B share a drive and only the letter it currently answers to is listed. When
// the system cannot tell, as with 3.10, the program falls back to A. With two units the owner is
// not asked for and both letters appear.
TEST(CurdirsRun, OneDisketteUnitListsTheLetterItAnswersTo) {
    const struct {
        const char* description;
        const char* listing;
    } cases[] = {
        {"bios.floppy.units = 1\ndrive.floppy_letter = B\n", "  B     B:\\\n  C     C:\\\n"},
        {"bios.floppy.units = 1\ndrive.floppy_letter = A\n", "  A     A:\\\n  C     C:\\\n"},
        // DOS 3.10 has no drive map: A is listed, B is not
        {"bios.floppy.units = 1\ndrive.floppy_letter = B\ndrive.dos_version = 3.10\n",
         "  A     A:\\\n  C     C:\\\n"},
        {"bios.floppy.units = 2\n", "  A     A:\\\n  B     B:\\\n  C     C:\\\n"},
    };
    for (const auto& c : cases) {
        testsupport::RunResult r = on_machine(c.description);
        EXPECT_EQ(r.status, 0) << c.description << r.err;
        // Compared only up to the final line, whose drive is chosen at random. The drives here are
        // at their roots, so no "Changing to" line comes before it. If the final line were
        // missing, find would give npos, the whole output would be compared and the test would
        // fail.
        EXPECT_EQ(r.out.substr(0, r.out.find("Current directory is")),
                  std::string("Drive   Current directory\n") + c.listing)
            << c.description;
    }
}

// Only C can be chosen, so the output is fixed although the choice is random. Going up cuts the
// path at its last backslash: C:\DOS\BIN becomes C:\DOS, which is longer than a bare C: and gets
// no backslash added.
TEST(CurdirsRun, EmptyDisketteDriveIsListedAndNeverChosen) {
    // Every run picks at random between A (empty), B (never) and C.
    for (int i = 0; i < 3; ++i) {
        testsupport::RunResult r = on_machine(
            "bios.floppy.units = 2\nbios.floppy.A = empty\ndrive.dir = C:\\DOS\\BIN\n"
            "drive.current = C:\\DOS\\BIN\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out,
                  "Drive   Current directory\n"
                  "  A     Disk not present in floppy disk drive.\n"
                  "  B     B:\\\n"
                  "  C     C:\\DOS\\BIN\n"
                  "Changing to C:\\DOS\n"
                  "Current directory is C:\\DOS\n");
    }
}

TEST(CurdirsRun, ChosenDriveAtItsRootIsNotChanged) {
    testsupport::RunResult r = on_machine("bios.floppy.units = 1\nbios.floppy.A = empty\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Drive   Current directory\n"
              "  A     Disk not present in floppy disk drive.\n"
              "  C     C:\\\n"
              "Current directory is C:\\\n");
}

// Without a hard disk only A and B remain. B is listed but is not a candidate, and A is empty, so
// the program stops before it draws a letter.
TEST(CurdirsRun, NoDriveToChooseEndsWithStatusOne) {
    testsupport::RunResult r =
        on_machine("bios.floppy.units = 2\nbios.floppy.A = empty\nbios.disk.80 = none\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Drive   Current directory\n"
              "  A     Disk not present in floppy disk drive.\n"
              "  B     B:\\\n"
              "No drive to change to: no drive after B and no diskette in A.\n");
}

// C is a host directory, and the working directory below it becomes C's current directory, in
// capitals. D points to a directory that is not created and gets no line at all, not even an
// error. With no diskette units, A and B are both listed as empty, since only a count of one hides
// a letter.
TEST(CurdirsRun, HostDrivesAreDirectoriesAndTheInvalidOnesAreLeftAlone) {
    TempDir root, sys;
    ::mkdir((root.path() + "/work").c_str(), 0755);
    ::mkdir((root.path() + "/work/inner").c_str(), 0755);
    sys.write("block/vda/size", "1000000\n");  // no diskette units on this host
    RunOptions opt;
    opt.cwd = root.path() + "/work/inner";
    opt.env = {"TOOLKIT_DRIVES=C=" + root.path() + ",D=" + root.path() + "/missing",
               "TOOLKIT_SYSFS=" + sys.path()};
    testsupport::RunResult r = run({program("curdirs")}, opt);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Drive   Current directory\n"
              "  A     Disk not present in floppy disk drive.\n"
              "  B     Disk not present in floppy disk drive.\n"
              "  C     C:\\WORK\\INNER\n"
              "Changing to C:\\WORK\n"
              "Current directory is C:\\WORK\n");
}

// A working directory below one the user may search but not list: its DOS
// name comes from the kernel and the names alone, and the move to its
// parent works.
TEST(CurdirsRun, TheCurrentDirectoryIsKnownBelowADirectoryThatCannotBeListed) {
    testsupport::TestUser u;
    std::string why;
    // Running as another user is not possible everywhere, so the test is skipped with the reason
    // instead of failing.
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    std::string inner = testsupport::unlisted_parent(u);
    ASSERT_FALSE(inner.empty());
    TempDir sys;
    sys.write("block/vda/size", "1000000\n");
    RunOptions opt;
    opt.cwd = inner;
    // Root may list any directory, so the restriction counts only when the program runs under the
    // test user's ids.
    opt.uid = u.uid;
    opt.gid = u.gid;
    // C starts at the user's home, which makes the path below it C:\PERM\INNER.
    opt.env = {"TOOLKIT_DRIVES=C=" + u.home, "TOOLKIT_SYSFS=" + sys.path()};
    testsupport::RunResult r = run({program("curdirs")}, opt);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Drive   Current directory\n"
              "  A     Disk not present in floppy disk drive.\n"
              "  B     Disk not present in floppy disk drive.\n"
              "  C     C:\\PERM\\INNER\n"
              "Changing to C:\\PERM\n"
              "Current directory is C:\\PERM\n");
}

// A current directory whose DOS path would pass 63 characters is named as
// such, not taken for an invalid drive.
TEST(CurdirsRun, ADirectoryDeeperThanADosPathIsSaidToBe) {
    TempDir root, sys;
    std::string deep = root.path();
    // Each name has 8 characters and is a valid DOS name by itself, so only the depth is at fault:
    // 8 levels of 9 characters, backslash included, make 72, more than 63.
    for (int i = 0; i < 8; ++i) {
        deep += "/level" + std::to_string(i) + "ab";
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
    }
    sys.write("block/vda/size", "1000000\n");
    RunOptions opt;
    opt.cwd = deep;
    opt.env = {"TOOLKIT_DRIVES=C=" + root.path(), "TOOLKIT_SYSFS=" + sys.path()};
    testsupport::RunResult r = run({program("curdirs")}, opt);
    // The line for C comes twice: once from the listing, and once more when C is chosen and its
    // directory is read again. That second failure ends the run with status 1 before any move.
    EXPECT_EQ(r.out,
              "Drive   Current directory\n"
              "  A     Disk not present in floppy disk drive.\n"
              "  B     Disk not present in floppy disk drive.\n"
              "  C     Current directory is deeper than a DOS path can hold.\n"
              "  C     Current directory is deeper than a DOS path can hold.\n");
    EXPECT_EQ(r.status, 1);
}

}  // namespace
