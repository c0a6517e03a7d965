// The host's drive letters from the setting TOOLKIT_DRIVES.
#include "platform/host/drive_map.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/support/run.h"

namespace {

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
    // Takes a drive letter and looks it up by its index from 0, so 'D' asks for 3. An unmapped
    // drive answers null, which becomes "(none)" because a std::string can't be built from null.
    static std::string root(int letter) {
        const char* r = pc::host::drive_root(letter - 'A');
        return r ? r : "(none)";
    }
};

// An entry takes = or : after its letter, in either case, and a closing slash is dropped:
// E:/mnt/usb/ gives /mnt/usb, while Z=/ keeps its lone slash.
TEST_F(DriveMap, SettingMapsUnmapsAndIgnoresWhatItCannotUse) {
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
    // Index 3 gets a directory, 4 a name that doesn't exist and 5 a plain file: all three are in
    // the setting, but only the first can be used.
    map("D=" + t.path() + ",E=" + t.path() + "/missing,F=" + file);
    EXPECT_TRUE(pc::host::drive_usable(3));
    EXPECT_FALSE(pc::host::drive_usable(4));
    EXPECT_FALSE(pc::host::drive_usable(5));
    EXPECT_FALSE(pc::host::drive_usable(6));  // unmapped
    EXPECT_EQ(pc::host::drive_select(6), -15);
    EXPECT_EQ(pc::host::drive_select(3), 0);
    EXPECT_EQ(pc::host::drive_current(), 3);
}

}  // namespace
