// The host's DOS drive services over directories of the host.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/drives.h"
#include "platform/host/drive_map.h"
#include "platform/host/host_machine.h"
#include "platform/host/short_names.h"
#include "tests/support/run.h"

namespace {

// The listings the look-ups below keep, as a machine keeps its own.
pc::host::ShortCache& names_kept() {
    static pc::host::ShortCache c;
    return c;
}

// D: is a real directory, E: is mapped to a path that does not exist, and F: is a directory inside
// D:, so D: and F: share a device.
class HostDrives : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pc:: calls go to the machine in use, so the host's has to be chosen before a test
        // makes any.
        pc::machine_use(pc::host_machine());
        ::mkdir((t.path() + "/Long Directory Name").c_str(), 0755);
        ::mkdir((t.path() + "/Long Directory Name/sub").c_str(), 0755);
        ::setenv(
            "TOOLKIT_DRIVES",
            ("D=" + t.path() + ",E=" + t.path() + "/gone,F=" + t.path() + "/Long Directory Name")
                .c_str(),
            1);
        pc::host::drive_map_reload();
    }
    void TearDown() override {
        ::unsetenv("TOOLKIT_DRIVES");
        ::unsetenv("TOOLKIT_SYSFS");
        pc::host::drive_map_reload();
    }
    testsupport::TempDir t;
};

// Reads a little-endian word: the bytes 34h 12h give 1234h.
static unsigned word(const unsigned char* p) {
    return p[0] | p[1] << 8;
}

TEST_F(HostDrives, ParameterBlockSizesTheFileSystemOfTheDrive) {
    unsigned char b[pc::dpb_bytes_dos4];
    // The call takes D: as 4, counted from 1, while the block's first byte holds it as 3, counted
    // from 0.
    ASSERT_EQ(pc::drive_params(4, b), 0);
    struct statvfs fs;
    ASSERT_EQ(::statvfs(t.path().c_str(), &fs), 0);
    // The block stores the highest sector index within a cluster, hence the + 1. It also stores
    // the highest cluster number, and as clusters are numbered from 2 that is the count plus 1,
    // hence the - 1.
    unsigned bps = word(b + 2), spc = b[4] + 1u, clusters = word(b + 13) - 1u;
    EXPECT_EQ(b[0], 3);
    // The size is kept in a 16-bit word, whose largest power of two is 32768.
    EXPECT_EQ(bps, fs.f_frsize > 32768 ? 32768u : fs.f_frsize);
    EXPECT_EQ(1u << b[5], spc);
    unsigned long long sectors = static_cast<unsigned long long>(fs.f_blocks) * fs.f_frsize / bps;
    // The smallest power-of-two cluster that keeps the count within FAT16's.
    EXPECT_EQ(clusters, sectors / spc > 65524 ? 65524u : sectors / spc);
    // Halving the cluster must overshoot the limit, unless it is already 1 or capped at 128. With
    // 1,000,000 sectors, 16 per cluster gives 62,500, while 8 would give 125,000, above 65,524.
    EXPECT_TRUE(spc == 1 || spc == 128 || sectors / (spc / 2) > 65524);
    unsigned spf = word(b + 15), first_root = word(b + 17), first_data = word(b + 11);
    // A FAT16 entry takes two bytes and the table starts with two reserved ones. For 65,524
    // clusters that is 131,052 bytes, or 256 sectors of 512.
    EXPECT_GE(spf * bps, (clusters + 2) * 2);
    // One boot sector comes first, then two copies of the FAT.
    EXPECT_EQ(first_root, 1 + 2 * spf);
    // The root directory has 512 entries of 32 bytes, rounded up to whole sectors: 4 sectors of
    // 4096 bytes, or 1 of 32768.
    EXPECT_EQ(first_data, first_root + (512 * 32 + bps - 1) / bps);
    // F8h marks a fixed disk, F0h a removable one.
    EXPECT_TRUE(b[23] == 0xF8 || b[23] == 0xF0);
    struct stat st;
    ASSERT_EQ(::stat(t.path().c_str(), &st), 0);
    EXPECT_EQ(word(b + 21), major(st.st_dev));
    EXPECT_EQ(word(b + 19), minor(st.st_dev));
}

TEST_F(HostDrives, InvalidMappingsAreNoDrives) {
    unsigned char b[pc::dpb_bytes_dos4];
    char dir[64];
    // Counted from 1: 5 is E:, whose directory is missing, 7 is G:, which is not mapped, and 27
    // lies past Z:.
    for (int drive1 : {5, 7, 27}) {
        EXPECT_EQ(pc::drive_params(drive1, b), 0xFF) << drive1;
        EXPECT_EQ(pc::dir_current(drive1, dir), -15) << drive1;
        EXPECT_EQ(pc::drive_removable(drive1), -15) << drive1;
        EXPECT_EQ(pc::drive_map_owner(drive1), -15) << drive1;
    }
    EXPECT_EQ(pc::dir_change("E:\\"), -15);
    // The answer runs opposite to the name, as in DOS: 1 means fixed and 0 removable.
    EXPECT_EQ(pc::drive_removable(4), 1);
    EXPECT_EQ(pc::drive_map_owner(4), 0);
    pc::DiskSpace s;
    // This call has no error result; FFFFh sectors per cluster is how it reports an invalid drive.
    pc::disk_free_space(5, &s);
    EXPECT_EQ(s.sectors_per_cluster, 0xFFFF);
    pc::disk_free_space(4, &s);
    EXPECT_LE(s.free_clusters, s.total_clusters);
}

// The kernel is asked whether a drive's device is removable once: the
// parameter block, removable media and free space all answer from that one
// reading until the drives are read again.
TEST_F(HostDrives, RemovableFlagOfADeviceIsReadOnce) {
    // The flag file is found by device number, so the test needs that of its own directory: device
    // 8:1 would read dev/block/8:1/removable.
    struct stat st;
    ASSERT_EQ(::stat(t.path().c_str(), &st), 0);
    testsupport::TempDir sys;
    const std::string flag = "dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                             std::to_string(minor(st.st_dev)) + "/removable";
    sys.write(flag, "1\n");
    ::setenv("TOOLKIT_SYSFS", sys.path().c_str(), 1);
    unsigned char b[pc::dpb_bytes_dos4];
    ASSERT_EQ(pc::drive_params(4, b), 0);
    EXPECT_EQ(b[23], 0xF0);
    // The file now says fixed, yet F: still answers removable, so the reading is kept by device
    // and not by drive letter.
    sys.write(flag, "0\n");
    ASSERT_EQ(pc::drive_params(6, b), 0);  // F: lies on the same device
    EXPECT_EQ(b[23], 0xF0);
    EXPECT_EQ(pc::drive_removable(4), 0);
    pc::host::drive_map_reload();
    ASSERT_EQ(pc::drive_params(4, b), 0);
    EXPECT_EQ(b[23], 0xF8);
    EXPECT_EQ(pc::drive_removable(4), 1);
}

TEST_F(HostDrives, ChangingDirectoryLeavesTheProcessWhereItWas) {
    char before[PATH_MAX], after[PATH_MAX];
    ASSERT_TRUE(::getcwd(before, sizeof before));
    std::string alias = pc::host::short_name_of(names_kept(), t.path(), "Long Directory Name");
    ASSERT_FALSE(alias.empty());
    EXPECT_EQ(pc::dir_change(("D:\\" + alias + "\\SUB").c_str()), 0);
    EXPECT_EQ(pc::dir_change("D:\\NOSUCH"), -3);
    EXPECT_EQ(pc::dir_change("D:\\..\\..\\.."), 0);  // never above the drive's root
    EXPECT_EQ(pc::dir_change(("d:/" + alias + "/sub").c_str()), 0);
    char dir[64];
    ASSERT_EQ(pc::dir_current(4, dir), 0);
    // The path was given in lower case with forward slashes, but comes back in DOS form: upper
    // case, backslashes, no drive and no leading backslash.
    EXPECT_EQ(std::string(dir), alias + "\\SUB");
    ASSERT_EQ(pc::dir_current(6, dir), 0);  // F: keeps its own
    EXPECT_STREQ(dir, "");
    ASSERT_TRUE(::getcwd(after, sizeof after));
    EXPECT_STREQ(before, after);
}

TEST_F(HostDrives, VanishedDirectoryGivesWayToWhatRemains) {
    std::string alias = pc::host::short_name_of(names_kept(), t.path(), "Long Directory Name");
    ASSERT_EQ(pc::dir_change(("D:\\" + alias + "\\SUB").c_str()), 0);
    ASSERT_EQ(::rmdir((t.path() + "/Long Directory Name/sub").c_str()), 0);
    char dir[64];
    ASSERT_EQ(pc::dir_current(4, dir), 0);
    // With sub gone, the current directory falls back to its nearest parent that still exists, and
    // below to the root, shown as an empty string.
    EXPECT_EQ(std::string(dir), alias);
    ASSERT_EQ(::rmdir((t.path() + "/Long Directory Name").c_str()), 0);
    ASSERT_EQ(pc::dir_current(4, dir), 0);
    EXPECT_STREQ(dir, "");
    EXPECT_EQ(pc::dir_current(6, dir), -15);  // F:'s root went with it
}

TEST_F(HostDrives, SelectAnswersTheLetterCountAndKeepsInvalidDrivesOut) {
    // 4 is E: here, counted from 0. The count is answered even for a drive that cannot be
    // selected, so a caller has to ask drive_current to learn whether the change took place.
    EXPECT_EQ(pc::drive_select(4), 6);  // F: is the highest mapped letter
    EXPECT_EQ(pc::drive_current(), 2);
    EXPECT_EQ(pc::drive_select(3), 6);
    EXPECT_EQ(pc::drive_current(), 3);
    EXPECT_EQ(pc::os_version(), 5);
}

}  // namespace
