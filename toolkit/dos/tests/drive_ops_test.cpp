// Drives, directories and parameter blocks on simulated machines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sim/disk_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/dos/drives.h"
#include "toolkit/dos/older/drives.h"

namespace sd = pc::sim::disks;

namespace {

// Each test starts from a freshly reset simulated machine whose current drive is C:. It then
// shapes that machine through sd:: calls or configuration keys before calling the code under test.
class Drives : public ::testing::Test {
  protected:
    // The simulator's state is shared by the whole process, so without the reset a drive, DOS
    // version or parameter block set by one test would still be there in the next.
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    static void set(const char* key, const char* value) {
        // configure puts its reason for a refusal into why, which becomes the failure text. A
        // failed ASSERT returns from this helper alone, so the calling test still runs on.
        char why[200];
        ASSERT_EQ(pc::sim::configure(key, value, why, sizeof why), 0) << why;
    }
};

TEST_F(Drives, LastDriveProbesFromTheFirstLetterAfterTheDiskettes) {
    struct Case {
        int units;
        bool extra_d;
        int last;
        int first_probe;  // drive number from 1
    } cases[] = {
        {0, false, 'C', 3},  // no diskette: the hard disk is still C, not "no drive"
        {1, false, 'C', 3},  // one unit: A and B are its two names, never probed
        {2, true, 'D', 3},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        sd::floppy_set_units(c.units);
        // Two numberings meet here: extra_drive_set counts from 0, so 3 is D:, while the recorded
        // requests count from 1, so 3 is C:.
        sd::extra_drive_set(3, c.extra_d);
        EXPECT_EQ(drive_last(), c.last) << c.units;
        // Calling front() on an empty list is undefined, so a run without any probe has to stop
        // here.
        ASSERT_FALSE(sd::dpb_requests().empty());
        EXPECT_EQ(sd::dpb_requests().front(), c.first_probe);
        for (int d : sd::dpb_requests()) EXPECT_GE(d, 3) << "a diskette letter was probed";
    }
    // No reset comes first, so the machine still has the two diskette units of the last row when
    // its hard disk goes.
    sd::hard_disk_remove(0);
    EXPECT_EQ(drive_last(), 'B');  // nothing answers: the letter before the first probe
}

TEST_F(Drives, ValidLettersRunFromAToTheLastDrive) {
    sd::extra_drive_set(3, true);
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', and E is one past the last drive, so
    // both ends of the range are tested.
    const struct {
        int letter, valid;
    } cases[] = {{'@', 0}, {'A', 1}, {'a', 1}, {'c', 1}, {'D', 1}, {'E', 0}, {'e', 0}, {'[', 0}};
    for (const auto& c : cases) EXPECT_EQ(drive_valid(c.letter), c.valid) << char(c.letter);
}

TEST_F(Drives, CurrentDirectoryTextAndItsFailures) {
    char out[68];
    EXPECT_EQ(dir_current('c', out), 0);
    EXPECT_STREQ(out, "C:\\");
    // The codes tell the failures apart: -1 for a missing buffer, -2 for a letter without a drive,
    // and -3 further down for a drive without a medium.
    EXPECT_EQ(dir_current('C', nullptr), -1);
    EXPECT_EQ(dir_current('E', out), -2);
    EXPECT_EQ(dir_current('@', out), -2);
    set("drive.dir", "C:\\DOS\\BIN");
    ASSERT_EQ(dir_change("C:\\DOS\\BIN", 0), 0);
    EXPECT_EQ(dir_current(0, out), 0);
    EXPECT_STREQ(out, "C:\\DOS\\BIN");
    sd::floppy_unit(0)->medium = false;
    EXPECT_EQ(dir_current('A', out), -3);
    // Even with -3 the buffer holds the root of the drive that was asked for, not the C: text of
    // the call before.
    EXPECT_STREQ(out, "A:\\");
    EXPECT_EQ(dir_current('B', out), -3);  // the lone unit answers to B too
}

TEST_F(Drives, DirectoriesAndDrivesOfTheSimulatedFileSystemCount) {
    set("dir.C:\\GAMES\\CHESS", "");
    set("file.D:\\README.TXT", "data=hi");
    EXPECT_EQ(drive_last(), 'D');
    EXPECT_EQ(dir_change("\\GAMES\\CHESS", 0), 0);
    EXPECT_EQ(dir_change("..", 0), 0);
    char out[68];
    EXPECT_EQ(dir_current('C', out), 0);
    EXPECT_STREQ(out, "C:\\GAMES");
    EXPECT_EQ(dir_change("D:\\README.TXT", 0), -1);  // a file is no directory
    set("bios.disk.80", "none");                     // C: goes with its disk
    EXPECT_EQ(drive_params('C', nullptr), -1);
}

TEST_F(Drives, ChangingDirectoryMovesTheDriveOnlyWhenAsked) {
    sd::extra_drive_set(3, true);
    set("drive.dir", "D:\\WORK");
    // With 0 the directory of D: changes while C: stays current; with 1 the drive is selected too.
    // The failed change to C:\NOWHERE leaves D: selected, so a bad path must not move the drive.
    EXPECT_EQ(dir_change("D:\\WORK", 0), 0);
    EXPECT_EQ(drive_current(), 'C');
    EXPECT_EQ(dir_change("d:\\", 1), 0);
    EXPECT_EQ(drive_current(), 'D');
    EXPECT_EQ(dir_change("C:\\NOWHERE", 1), -1);
    EXPECT_EQ(drive_current(), 'D');
    EXPECT_EQ(dir_change(nullptr, 1), -1);
    EXPECT_EQ(drive_select('Q'), -1);
    EXPECT_EQ(drive_select('c'), 0);
    EXPECT_EQ(drive_current(), 'C');
}

// A block in the DOS 4 layout with recognisable values.
static void sample_block(unsigned char* b, int max_cluster) {
    // Words are stored low byte first. Byte 4 is the sectors per cluster less one (3 gives 4),
    // byte 5 the matching shift, bytes 13 and 14 the highest cluster filled in below, and bytes 15
    // and 16 the sectors per FAT (0x012A). The driver pointer at 19 reads back as 0x56781234.
    const unsigned char fixed[24] = {3,    1,    0x00, 0x02, 3,    2,    1,    0,
                                     2,    0x00, 0x02, 0x51, 0x00, 0,    0,    0x2A,
                                     0x01, 0x21, 0x00, 0x34, 0x12, 0x78, 0x56, 0xF8};
    std::memcpy(b, fixed, sizeof fixed);
    b[13] = static_cast<unsigned char>(max_cluster & 0xFF);
    b[14] = static_cast<unsigned char>(max_cluster >> 8);
}

TEST_F(Drives, ParameterBlockHasTheDos4LayoutUnderEveryVersion) {
    unsigned char b[24];
    sample_block(b, 0x2000);
    sd::extra_drive_set(3, true);
    sd::dpb_override(3, b);
    DriveParams five{}, three{};
    sd::dos_version_set(5, 0);
    ASSERT_EQ(drive_params('d', &five), 0);
    sd::dos_version_set(3, 30);
    ASSERT_EQ(drive_params('D', &three), 0);
    // 0x012A needs both bytes, so the two results differ if the narrower DOS 3 field is handled
    // properly. The fields after it must still agree, which shows that their shifted position is
    // allowed for.
    EXPECT_EQ(five.sectors_per_fat, 0x012A);
    EXPECT_EQ(three.sectors_per_fat, 0x002A);  // DOS 3 keeps one byte of it
    EXPECT_EQ(std::memcmp(&five.first_root_sector, &three.first_root_sector, 2), 0);
    for (const DriveParams* p : {&five, &three}) {
        EXPECT_EQ(p->drive, 3);
        EXPECT_EQ(p->unit, 1);
        EXPECT_EQ(p->bytes_per_sector, 512);
        EXPECT_EQ(p->sectors_per_cluster, 4);
        EXPECT_EQ(p->shift, 2);
        EXPECT_EQ(p->reserved_sectors, 1);
        EXPECT_EQ(p->fat_count, 2);
        EXPECT_EQ(p->root_entries, 512);
        EXPECT_EQ(p->first_data_sector, 0x51);
        // The highest cluster number is 0x2000 and numbering starts at 2, which leaves 0x1FFF
        // clusters.
        EXPECT_EQ(p->clusters, 0x1FFF);
        EXPECT_EQ(p->first_root_sector, 0x21);
        EXPECT_EQ(p->driver, 0x56781234u);
        EXPECT_EQ(p->media, 0xF8);
    }
}

TEST_F(Drives, ParameterBlockClusterCountIsTheWholeWordLessOne) {
    // 0x0100 needs a borrow from the high byte: 256 less one is 255. Zero wraps within 16 bits to
    // 0xFFFF instead of turning negative.
    const struct {
        int highest, clusters;
    } cases[] = {{0x0100, 255}, {0x0001, 0}, {0x0000, 0xFFFF}, {0xFFFF, 0xFFFE}};
    sd::extra_drive_set(3, true);
    for (const auto& c : cases) {
        unsigned char b[24];
        sample_block(b, c.highest);
        sd::dpb_override(3, b);
        DriveParams p{};
        ASSERT_EQ(drive_params('D', &p), 0);
        EXPECT_EQ(p.clusters, c.clusters) << c.highest;
    }
}

TEST_F(Drives, ParameterBlockOfMissingDrivesAndOfTheCurrentDrive) {
    EXPECT_EQ(drive_params('E', nullptr), -1);
    EXPECT_EQ(drive_params('1', nullptr), -1);
    DriveParams p{};
    // Drive 0 stands for the current drive, here C:, which the block itself numbers 2 because it
    // counts from A as 0.
    ASSERT_EQ(drive_params(0, &p), 0);
    EXPECT_EQ(p.drive, 2);
    EXPECT_EQ(p.media, 0xF8);
    sd::floppy_unit(0)->type = 3;  // a 720 KB diskette in A
    ASSERT_EQ(drive_params('A', &p), 0);
    EXPECT_EQ(p.sectors_per_cluster, 2);
    // A 720 KB diskette has 1440 sectors; one boot sector, two FATs of 3 and a root directory of 7
    // leave 1426, or 713 clusters of two.
    EXPECT_EQ(p.clusters, 713);
    EXPECT_EQ(p.media, 0xF9);
}

TEST_F(Drives, MapOwnerAndRemovableFollowTheDosVersion) {
    // With one unit the owner is the letter that unit answers to at the moment, whichever of A and
    // B is asked about. An owner of 0 means that the drive has a single letter. The version rows
    // show two separate limits: 3.10 lacks the owner call but knows removable drives, while 2.11
    // lacks both.
    struct Case {
        const char* version;
        int units;
        char lone;
        int letter, owner, owner_err, removable, removable_err;
    } cases[] = {
        {"3.10", 1, 'A', 'A', 0xFF, -32, 1, 0},   {"2.11", 1, 'A', 'A', 0xFF, -32, 0, -30},
        {"3.30", 1, 'B', 'A', 'B', 0, 1, 0},      {"3.30", 1, 'A', 'B', 'A', 0, 1, 0},
        {"5.00", 2, 'A', 'B', 0, 0, 1, 0},        {"5.00", 1, 'A', 'C', 0, 0, 0, 0},
        {"5.00", 1, 'A', 'E', 0xFF, -15, 0, -15},
    };
    for (const Case& c : cases) {
        // The reset has to come before the settings of the row, since it would wipe them.
        pc::sim::reset();
        set("drive.dos_version", c.version);
        sd::floppy_set_units(c.units);
        sd::floppy_letter_set(c.lone);
        // No row expects 99, so a successful owner call has to write the 0 itself.
        int err = 99;
        EXPECT_EQ(drive_map_owner(c.letter, &err), c.owner) << c.version << char(c.letter);
        EXPECT_EQ(err, c.owner_err);
        EXPECT_EQ(drive_removable(c.letter, &err), c.removable) << c.version << char(c.letter);
        EXPECT_EQ(err, c.removable_err);
    }
}

TEST_F(Drives, VersionWordHasTheMajorNumberLow) {
    set("drive.dos_version", "3.10");
    // Minor 10 is 0x0A in the high byte and major 3 is in the low byte, so comparing whole words
    // would not order versions.
    EXPECT_EQ(os_version(), 0x0A03);
    EXPECT_EQ(dos_major(os_version()), 3);
    EXPECT_EQ(dos_minor(os_version()), 10);
    char why[200];
    EXPECT_EQ(pc::sim::configure("drive.dos_version", "three", why, sizeof why), -1);
    EXPECT_EQ(pc::sim::configure("drive.floppy_letter", "C", why, sizeof why), -1);
}

TEST_F(Drives, OlderBuildCountsFromZeroAndGivesThePathApart) {
    set("drive.dir", "C:\\DOS");
    EXPECT_EQ(older::dir_change("\\DOS"), 0);
    EXPECT_EQ(older::dir_change("\\NONE"), 3);
    // The current drive counts from 0, making C: 2, but the directory and free space calls count
    // from 1 and keep 0 for the current drive, making C: 3.
    EXPECT_EQ(older::drive_current(), 2);
    // The full form needs two bytes more than the bare path, for the drive letter and the colon.
    char dir[65], full[67];
    EXPECT_EQ(older::dir_current(0, dir), 0);
    EXPECT_STREQ(dir, "\\DOS");
    EXPECT_EQ(older::dir_current_drive(3, full), 0);
    EXPECT_STREQ(full, "C:\\DOS");
    EXPECT_EQ(older::dir_current(9, dir), 15);
    EXPECT_EQ(older::drive_select(2), 5);  // LASTDRIVE's default of five letters
    EXPECT_EQ(older::disk_free_bytes(9), -1);
    DriveParams p{};
    ASSERT_EQ(drive_params('C', &p), 0);
    EXPECT_EQ(older::disk_free_bytes(3),
              static_cast<int32_t>(p.sectors_per_cluster * p.clusters * p.bytes_per_sector));
    // 128 sectors of 32 KB in each of 65534 clusters: far past 32 bits,
    // held at the largest value instead of wrapping to a negative "error"
    unsigned char b[24];
    sample_block(b, 0xFFFF);
    // The bytes per sector become 0x8000, and byte 4 holds the sector count less one, so 127 means
    // 128.
    b[2] = 0x00, b[3] = 0x80, b[4] = 127;
    sd::extra_drive_set(3, true);
    // The override counts from 0 and the free space call from 1, so 3 here and 4 below are both
    // D:.
    sd::dpb_override(3, b);
    EXPECT_EQ(older::disk_free_bytes(4), 0x7FFFFFFF);
}

}  // namespace
