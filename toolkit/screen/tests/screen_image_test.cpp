#include "toolkit/screen/screen_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/forward.h"
#include "platform/host/host_machine.h"
#include "platform/sim/areas.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/video.h"
#include "tests/support/run.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window.h"

namespace {

// The simulated PC with the host's files: images are real files in a
// temporary directory, the screen and the keys are the simulation's.
class ScreenImage : public ::testing::Test {
  protected:
    void SetUp() override {
        machine = *pc::sim_machine();
        machine.files = &pc::files_forward;  // passed on to the host, its parent
        machine.parent = pc::host_machine();
        pc::machine_use(&machine);
        pc::sim::reset();
        mem = pc::video_memory(pc::video_seg_colour);
        // A screen whose every cell differs: character and attribute from its place.
        for (int i = 0; i < 4000; i += 2) {
            mem[i] = static_cast<unsigned char>('!' + (i / 2) % 90);
            mem[i + 1] = static_cast<unsigned char>(i / 160 + 1);
        }
    }
    std::string path(const char* name) const { return dir.path() + "/" + name; }
    std::string cells(int top, int left, int columns, int rows) const {
        std::string s;
        for (int r = 0; r < rows; ++r)
            s.append(reinterpret_cast<const char*>(mem + (top + r) * 160 + left * 2),
                     static_cast<size_t>(columns * 2));
        return s;
    }
    pc::Machine machine{};
    testsupport::TempDir dir;
    unsigned char* mem = nullptr;
};

TEST_F(ScreenImage, SavedRectangleLoadsElsewhereCellForCell) {
    std::string f = path("BOX.SCR");
    std::string want = cells(2, 5, 10, 3);
    ASSERT_EQ(screen_file_save(2, 5, 10, 3, f.c_str()), 0);
    std::string bytes = testsupport::read_file(f);
    // Two size bytes and 10 x 3 cells of two bytes: 2 + 60 = 62.
    ASSERT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes.substr(0, 2), "\x0A\x03");
    EXPECT_EQ(bytes.substr(2), want);
    // Rows 9 to 13, one row more than the image covers above and below, to catch writes outside
    // it.
    std::string around = cells(9, 0, 80, 5);
    EXPECT_EQ(screen_file_load(10, 40, f.c_str()), 0);
    EXPECT_EQ(cells(10, 40, 10, 3), want);
    // Nothing beside the image changed.
    std::string after = cells(9, 0, 80, 5);
    // Puts the old bytes back where the image went: rows 1 to 3 of the copy, from column 40 (byte
    // 80), 10 cells (20 bytes). What remains must equal the earlier screen.
    for (int r = 1; r <= 3; ++r) after.replace(r * 160 + 80, 20, around, r * 160 + 80, 20);
    EXPECT_EQ(after, around);
}

TEST_F(ScreenImage, SaveKeepsTheRestOfALongerFileAndRefusesOffScreenRectangles) {
    std::string f = dir.write("OLD.SCR", std::string(100, 'z'));
    // The image takes 2 + 2 = 4 bytes and is written over the start of the file without cutting it
    // off, so the other 96 bytes stay.
    ASSERT_EQ(screen_file_save(0, 0, 1, 1, f.c_str()), 0);
    std::string bytes = testsupport::read_file(f);
    EXPECT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 4), "\x01\x01" + cells(0, 0, 1, 1));
    // Besides sizes out of range, rectangles that run over an edge are refused: row 24 with 2 rows
    // ends past row 24, and column 75 with 6 columns needs column 80.
    struct Case {
        int top, left, columns, rows;
    } refused[] = {{0, 0, 0, 1},  {0, 0, 81, 1}, {0, 0, 1, 26},
                   {24, 0, 1, 2}, {0, 75, 6, 1}, {-1, 0, 1, 1}};
    for (const Case& c : refused) {
        std::string g = path("NEW.SCR");
        EXPECT_EQ(screen_file_save(c.top, c.left, c.columns, c.rows, g.c_str()), -1) << c.columns;
        // The rectangle is checked before the file is made, so a refused save leaves no file
        // behind.
        EXPECT_EQ(pc::file_open(g.c_str(), pc::open_read), -pc::dos_err_file_not_found);
    }
    EXPECT_EQ(screen_file_save(0, 0, 1, 1, path("no/dir/X.SCR").c_str()), -1);
}

TEST_F(ScreenImage, ReaderCodes) {
    // The size bytes are checked before any cell is read. Contents with a zero byte are built with
    // an explicit length, because the literal would otherwise end at the zero. "Cells cut short"
    // declares 2 x 2 cells, 8 bytes, but holds 6.
    struct Case {
        const char* what;
        std::string content;  // "" with no file: does not exist
        bool exists;
        int code;
    } cases[] = {
        {"missing", "", false, image_not_found},
        {"empty", "", true, image_no_size},
        {"one size byte", "\x05", true, image_no_size},
        {"no columns", std::string("\x00\x05", 2), true, image_bad_size},
        {"81 columns", "\x51\x05", true, image_bad_size},
        {"no rows", std::string("\x05\x00", 2), true, image_bad_size},
        {"26 rows", "\x05\x1A", true, image_bad_size},
        {"columns 80h read as negative", "\x80\x05", true, image_bad_size},
        {"rows FFh read as negative", "\x05\xFF", true, image_bad_size},
        {"cells cut short",
         "\x02\x02"
         "AaBbCc",
         true, image_read_failed},
        {"no cells", "\x02\x02", true, image_read_failed},
        {"one cell",
         "\x01\x01"
         "Ab",
         true, 0},
        {"full screen", "\x50\x19" + std::string(4000, 'q'), true, 0},
    };
    for (const Case& c : cases) {
        std::string f = c.exists ? dir.write("CASE.SCR", c.content) : path("ABSENT.SCR");
        EXPECT_EQ(screen_file_load(0, 0, f.c_str()), c.code) << c.what;
    }
    // The last case fills the whole screen, 80 x 25 cells or 4000 bytes, so its q must now be in
    // the first cell.
    EXPECT_EQ(mem[0], 'q');
    // A name that exists but cannot be opened for writing: a directory.
    EXPECT_EQ(screen_file_load(0, 0, dir.path().c_str()), image_cannot_open);
}

TEST_F(ScreenImage, ShortFileKeepsTheRowsAlreadyCopied) {
    std::string f = dir.write("CUT.SCR",
                              "\x02\x03"
                              "AaBb"
                              "Cc");
    // The file declares 3 rows of 4 bytes but holds 6 bytes: row 0 in full and half of row 1. Row
    // 1 must keep its old cells, as a row is copied only once it has been read whole.
    std::string row2 = cells(1, 0, 2, 1);
    EXPECT_EQ(screen_file_load(0, 0, f.c_str()), image_read_failed);
    EXPECT_EQ(cells(0, 0, 2, 1), "AaBb");
    EXPECT_EQ(cells(1, 0, 2, 1), row2);
}

TEST_F(ScreenImage, ImageIsClippedToTheScreen) {
    std::string f = dir.write("BIG.SCR",
                              "\x03\x02"
                              "AaBbCc"
                              "DdEeFf");
    // The 200 bytes after the visible page. A cell drawn at row 25, or at column 80 of row 24,
    // would land at their start, offset 4000.
    std::string next_page(reinterpret_cast<const char*>(mem + 4000), 200);
    // From column 78 two of the three columns fit, and from row 24 one of the two rows, which
    // leaves AaBb.
    EXPECT_EQ(screen_file_load(24, 78, f.c_str()), 0);
    EXPECT_EQ(cells(24, 78, 2, 1), "AaBb");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mem + 4000), 200), next_page);
    // One row and two columns are cut off at the top left, so the last cell of the image, Ff,
    // arrives at row 0, column 0.
    EXPECT_EQ(screen_file_load(-1, -2, f.c_str()), 0);
    EXPECT_EQ(cells(0, 0, 1, 1), "Ff");
}

class ScreenShow : public ScreenImage {
  protected:
    void SetUp() override {
        ScreenImage::SetUp();
        ASSERT_TRUE(win_buffer_init(&screen, 4096));
        win_init(&screen, &win, 1);
        screen.keys.key_interactive = 1;  // keys from the keyboard, not from a script
    }
    ~ScreenShow() override { win_buffer_free(&screen); }
    ScreenState screen;
    WindowDesc win{};
    unsigned char save[4096];
};

TEST_F(ScreenShow, EmptyNameOnlySoundsTheTone) {
    pc::sim::keyboard_feed(0x1C0D);
    EXPECT_EQ(screen_file_show(&screen, 0, 0, "", save, &win), 0);
    ASSERT_EQ(pc::sim::tones().size(), 1u);
    EXPECT_EQ(pc::sim::tones()[0].hz, 335);
    EXPECT_EQ(pc::sim::keyboard_pending(), 1);
}

TEST_F(ScreenShow, ImageStaysUntilAKeyThenTheScreenComesBack) {
    std::string before = cells(0, 0, 80, 25);
    std::string f = dir.write("HELP.SCR",
                              "\x01\x01"
                              "H\x1F");
    pc::sim::keyboard_feed(0x3B00);
    EXPECT_EQ(screen_file_show(&screen, 3, 4, f.c_str(), save, nullptr), 0x3B00);
    EXPECT_EQ(cells(0, 0, 80, 25), before);
    pc::sim::keyboard_feed(0x011B);
    EXPECT_EQ(screen_file_show(&screen, 3, 4, f.c_str(), nullptr, nullptr), 0x011B);
    EXPECT_EQ(cells(3, 4, 1, 1), "H\x1F");  // no save buffer: the image stays
    EXPECT_TRUE(pc::sim::tones().empty());
}

// The screen as it was when the program last waited for a key.
std::string screen_at_key;
// Stands in for the keyboard's read. It copies the screen first and then passes the call on,
// because the error window is gone again by the time screen_file_show returns.
int snapshot_key_read(const pc::Machine*) {
    screen_at_key = pc::sim::screen_text();
    return pc::sim::keyboard_ops.read(pc::sim_machine());
}

// The message each failure shows in the error window, which waits for a key.
TEST_F(ScreenShow, FailuresAreShownInTheErrorWindow) {
    static const pc::KeyboardOps snapshot_keyboard = {snapshot_key_read, pc::sim::keyboard_ops.peek,
                                                      pc::sim::keyboard_ops.shift_state};
    machine.keyboard = &snapshot_keyboard;
    struct Case {
        std::string content;
        bool exists;
        int code;
        const char* message;
    } cases[] = {
        {"", false, image_not_found, "File not found."},
        {"\x51\x01", true, image_bad_size, "File is invalid."},
        {"\x01", true, image_no_size, "Error when reading file."},
        {"\x01\x01", true, image_read_failed, "Error when reading file."},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        screen_at_key.clear();
        std::string before = cells(0, 0, 80, 25);
        std::string f = c.exists ? dir.write("BAD.SCR", c.content) : path("NONE.SCR");
        pc::sim::keyboard_feed(0x1C0D);
        win_init(&screen, &win, 1);
        EXPECT_EQ(screen_file_show(&screen, 5, 10, f.c_str(), save, &win), c.code) << c.message;
        EXPECT_NE(screen_at_key.find(c.message), std::string::npos) << c.message;
        EXPECT_EQ(screen_at_key.find(c.message) / 81, 6u)
            << c.message;  // inside the frame at row 5
        EXPECT_FALSE(pc::sim::tones().empty()) << c.message;
        EXPECT_EQ(pc::sim::keyboard_pending(), 0) << c.message;
        EXPECT_EQ(cells(0, 0, 80, 25), before) << c.message;
    }
}

TEST_F(ScreenShow, FailureWithoutAWindowOnlySoundsTheTone) {
    std::string before = cells(0, 0, 80, 25);
    EXPECT_EQ(screen_file_show(&screen, 0, 0, path("NONE.SCR").c_str(), save, nullptr), image_not_found);
    EXPECT_EQ(cells(0, 0, 80, 25), before);
    EXPECT_EQ(pc::sim::tones().size(), 1u);
}

class ImageFiles : public ScreenImage {};

// The unique names are made in the current directory: the host's drives
// move it into the temporary directory for the test.
TEST_F(ImageFiles, UniqueNameTakesTheFirstFreeNumber) {
    // The host's drives, called with the host machine, whose record they keep.
    machine.drives = &pc::drives_forward;
    machine.parent = pc::host_machine();
    char saved[80] = "\\";
    ASSERT_EQ(pc::dir_current(pc::drive_current() + 1, saved + 1), 0);
    ASSERT_EQ(pc::dir_change(dir.path().c_str()), 0);
    dir.write("0", "zero");
    dir.write("1", "");
    char name[12];
    int r = file_unique_name(name);
    std::string first = name;
    int again = file_unique_name(name);
    std::string second = name;
    pc::dir_change(saved);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(first, "2");
    EXPECT_EQ(again, 0);
    EXPECT_EQ(second, "3");
    EXPECT_EQ(testsupport::read_file(dir.path() + "/2"), "");
    EXPECT_EQ(testsupport::read_file(dir.path() + "/0"), "zero");  // taken names are left alone
}

TEST_F(ImageFiles, WipeZeroesEveryByteAndKeepsTheLength) {
    std::uint8_t buf[4];
    // With a buffer of 4 bytes, 11 needs two full writes and a last one of 3. The length 70000
    // does not fit in 16 bits.
    for (int len : {0, 3, 4, 11, 70000}) {  // below, at and past the buffer; past 64 KB
        std::string f = dir.write("SECRET.DAT", std::string(static_cast<size_t>(len), 'k'));
        EXPECT_EQ(file_wipe(f.c_str(), buf, sizeof buf), 0) << len;
        EXPECT_EQ(testsupport::read_file(f), std::string(static_cast<size_t>(len), '\0')) << len;
    }
    EXPECT_EQ(file_wipe(path("ABSENT.DAT").c_str(), buf, sizeof buf), -1);
}

TEST_F(ImageFiles, CheckComparesSizeAndSum) {
    char msg[file_check_message_size];
    std::uint8_t buf[8];
    // The sum counts certain bytes of each block and starts afresh with the next one. ABCDEFG in
    // blocks of 4 is ABCD and EFG, giving A, D and E: 65 + 68 + 69 = 202. In blocks of 3 it is
    // ABC, DEF and G, giving A, D and G: 204. A stored sum is therefore valid just for the block
    // size it was made with.
    struct Case {
        std::string content;
        int block;
        std::uint16_t size, sum;
        int want;
        const char* message;
    } cases[] = {
        {"ABCDEFG", 4, 7, 65 + 68 + 69, 1, ""},  // 0 and 3 of each block of 4
        {"ABCDEFG", 3, 7, 65 + 68 + 71, 1, ""},
        {"ABCDEFG", 4, 7, 1, 0, "File checksum is 202, changed from 1."},
        {"ABCDEFG", 4, 9, 202, 0, "File is 7 bytes long, changed from 9 bytes."},
        {std::string("\xFF\x00\x00\x01", 4), 8, 4, 0, 1, ""},  // bytes count signed
        {std::string("\x80", 1), 8, 1, 0xFF80, 1, ""},
    };
    for (const Case& c : cases) {
        std::string f = dir.write("CHECK.DAT", c.content);
        EXPECT_EQ(file_check(f.c_str(), buf, c.block, c.size, c.sum, msg), c.want) << c.message;
        EXPECT_STREQ(msg, c.message);
    }
    // The old text shows that the message is emptied even when there is nothing to report.
    std::strcpy(msg, "stale");
    EXPECT_EQ(file_check(path("ABSENT.DAT").c_str(), buf, 8, 0, 0, msg), 1);  // nothing to check
    EXPECT_STREQ(msg, "");
    // An answer of 1 means that no difference was found; it does not prove that the file exists.
    EXPECT_EQ(file_check(path("ABSENT.DAT").c_str(), buf, 8, 5, 0, msg), 1);  // cannot be opened
    EXPECT_STREQ(msg, "");
}

}  // namespace
