// The host's drive letters from the setting TOOLKIT_DRIVES.
#include "platform/host/drive_map.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "tests/support/run.h"

namespace {

// There is no SetUp: each test chooses its own mapping, and TearDown drops it.
class DriveMap : public ::testing::Test {
  protected:
    void TearDown() override {
        ::unsetenv("TOOLKIT_DRIVES");
        pc::host::drive_map_reload();
    }
    static void map(const std::string& value) {
        ::setenv("TOOLKIT_DRIVES", value.c_str(), 1);
        pc::host::drive_map_reload();
    }
    // Takes a letter, while drive_root counts from A: as 0. A null root becomes "(none)", so the
    // table compares plain strings.
    static std::string root(int letter) {
        const char* r = pc::host::drive_root(letter - 'A');
        return r ? r : "(none)";
    }
};

TEST_F(DriveMap, SettingMapsUnmapsAndIgnoresWhatItCannotUse) {
    // The rows show that both = and : separate letter from path, that a trailing slash is dropped,
    // and that a lower-case letter will do. An empty setting leaves C: at the host's root.
    const struct {
        const char* setting;
        int letter;
        const char* root;
    } cases[] = {
        {"", 'C', "/"},
        {"D=/srv/data,E:/mnt/usb/", 'D', "/srv/data"},
        {"D=/srv/data,E:/mnt/usb/", 'E', "/mnt/usb"},
        {"d=/srv", 'D', "/srv"},
        {"C=", 'C', "(none)"},              // C: taken away
        {"C=relative/dir", 'C', "(none)"},  // never relative to wherever we run
        {"F=relative", 'F', "(none)"},
        {"garbage,,G", 'G', "(none)"},
        {"Z=/", 'Z', "/"},
    };
    for (const auto& c : cases) {
        map(c.setting);
        EXPECT_EQ(root(c.letter), c.root) << c.setting;
    }
}

TEST_F(DriveMap, UsableDrivesAreExistingDirectories) {
    testsupport::TempDir t;
    std::string file = t.write("plain.txt", "x");
    // D: is a directory, E: a path that does not exist and F: a plain file, so just the first can
    // be used.
    map("D=" + t.path() + ",E=" + t.path() + "/missing,F=" + file);
    EXPECT_TRUE(pc::host::drive_usable(3));
    EXPECT_FALSE(pc::host::drive_usable(4));
    EXPECT_FALSE(pc::host::drive_usable(5));
    EXPECT_FALSE(pc::host::drive_usable(6));  // unmapped
    EXPECT_EQ(pc::host::drive_select(6), -15);
    EXPECT_EQ(pc::host::drive_select(3), 0);
    EXPECT_EQ(pc::host::drive_current(), 3);
}

// Each host machine has drives of its own: changing the directory or the
// drive of one leaves the other's as they were.
TEST_F(DriveMap, EachHostMachineKeepsItsOwnCurrentDriveAndDirectories) {
    testsupport::TempDir dir;
    dir.write("sub/x.txt", "x");
    ::setenv("TOOLKIT_DRIVES", ("D=" + dir.path()).c_str(), 1);
    // a is the program's own host machine and outlives the test; b is made here and must be
    // deleted here.
    const pc::Machine* a = pc::host_machine();
    const pc::Machine* b = pc::host_machine_new();
    // Each machine holds its own map, so the new setting has to be read into both.
    pc::host::drive_map_reload(a);
    pc::host::drive_map_reload(b);
    ASSERT_EQ(a->drives->chdir(a, "D:\\SUB"), 0);
    char out[64] = "?";
    // getcwd counts drives from 1 for A:, so D: is 4 here, while select and current count from 0
    // and call it 3.
    EXPECT_EQ(b->drives->getcwd(b, 4, out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(a->drives->getcwd(a, 4, out), 0);
    EXPECT_STREQ(out, "SUB");
    b->drives->select(b, 3);
    EXPECT_EQ(b->drives->current(b), 3);
    EXPECT_EQ(a->drives->current(a), 2);
    EXPECT_EQ(pc::host::drive_current(b), 3);
    EXPECT_EQ(pc::host::drive_current(), 2);  // the program's host machine is a
    // Relative paths are read from the machine's own current directory.
    int h = b->files->open(b, "D:X.TXT", pc::open_read);
    EXPECT_EQ(h, -pc::dos_err_file_not_found);
    h = a->files->open(a, "D:X.TXT", pc::open_read);
    EXPECT_GE(h, 0);
    if (h >= 0) a->files->close(a, h);
    EXPECT_EQ(a->dirs->attr_get(a, "D:X.TXT"), pc::dos_attr_archive);
    EXPECT_EQ(b->dirs->attr_get(b, "D:X.TXT"), -pc::dos_err_file_not_found);
    // Puts a back at the root of D:, because its state is shared with whatever runs later in this
    // process.
    EXPECT_EQ(a->drives->chdir(a, "D:\\"), 0);
    pc::host_machine_delete(b);
}

}  // namespace
