// The simulated machine's video BIOS and screen memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/video.h"

namespace {

// Checks the simulated machine's text screen and key waits through the calls a program makes, then
// reads the result back through the pc::sim helpers or from the files the machine writes. Each
// test starts from a reset machine, because the machine is shared and would carry settings and
// screen contents over. Cursor positions are compared as one number, row x 256 + column, so row
// 10, column 13 is 2573. Settings go in as text through configure, which answers 0 or -1.
class SimVideo : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    static void type(int page, const char* s) {
        for (; *s; ++s) pc::video_teletype(page, static_cast<unsigned char>(*s));
    }
    static int cursor(int page) {
        int r, c, s, e;
        pc::video_get_cursor(page, &r, &c, &s, &e);
        return r * 256 + c;
    }
};

TEST_F(SimVideo, PowerOnStateAndDescriptionKeys) {
    int mode, cols, page;
    pc::video_get_mode(&mode, &cols, &page);
    // Mode, columns and page are packed into one number, 3 x 10000 + 80 x 10 + 0 = 30800, so one
    // comparison covers all three.
    EXPECT_EQ(mode * 10000 + cols * 10 + page, 30800);
    EXPECT_EQ(pc::bios_equipment() & pc::equip_video_mask, pc::equip_video_colour80);
    EXPECT_NE(pc::video_memory(pc::video_seg_colour), nullptr);
    EXPECT_EQ(pc::video_memory(0xA000), nullptr);
    char why[128];
    ASSERT_EQ(pc::sim::configure("video.mono", "1", why, sizeof why), 0);
    EXPECT_EQ(pc::bios_equipment() & pc::equip_video_mask, pc::equip_video_mono);
    pc::video_get_mode(&mode, &cols, &page);
    EXPECT_EQ(mode, 7);
    int r, c, start, end;
    pc::video_get_cursor(0, &r, &c, &start, &end);
    EXPECT_EQ(start * 256 + end, 0x0B0C);
    EXPECT_EQ(pc::sim::configure("video.mono", "yes", why, sizeof why), -1);
    ASSERT_EQ(pc::sim::configure("video.mode", "1", why, sizeof why), 0);
    pc::video_get_mode(&mode, &cols, &page);
    EXPECT_EQ(cols, 40);
    EXPECT_EQ(pc::sim::configure("video.mode", "4", why, sizeof why), -1) << "graphics";
}

TEST_F(SimVideo, TeletypeControlsWrapAndScroll) {
    struct Case {
        int row, col;
        const char* text;
        int end;  // row * 256 + col
    };
    // The cursor wraps as soon as the last cell is filled: at 3,79 the x takes that cell and moves
    // the cursor to 4,0, then the y leaves it at 4,1.
    const Case cases[] = {
        {0, 0, "ab", 2},
        {0, 5, "\b\b", 3},
        {0, 0, "\b", 0},  // backspace at column 0 stays
        {3, 9, "x\r", 3 * 256},
        {3, 9, "\n", 4 * 256 + 9},
        {3, 79, "xy", 4 * 256 + 1},  // wraps to the next row
        {24, 79, "z", 24 * 256},     // wraps at the bottom: scrolls
        {24, 3, "\n", 24 * 256 + 3},
        {5, 5, "\a", 5 * 256 + 5},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        pc::video_set_cursor(0, c.row, c.col);
        type(0, c.text);
        EXPECT_EQ(cursor(0), c.end) << c.row << "," << c.col;
    }
    // Only the last case rings, and no reset follows it before this check; a case added after it
    // would put one in between.
    EXPECT_EQ(pc::sim::video_bells(), 1);
    pc::sim::reset();
    pc::video_set_cursor(0, 0, 0);
    type(0, "top");
    pc::video_set_cursor(0, 24, 0);
    type(0, "last\n");
    // The line feed on row 24 moves the rows up by one: "last" goes from 24 to 23, "top" leaves
    // row 0, and row 24 comes in blank.
    EXPECT_EQ(pc::sim::screen_row(23).substr(0, 4), "last");
    EXPECT_EQ(pc::sim::screen_row(0).substr(0, 3), "   ") << "the top row scrolled away";
    EXPECT_EQ(pc::sim::screen_row(24), std::string(80, ' '));
}

TEST_F(SimVideo, PagesKeepTheirOwnCursorAndCells) {
    pc::video_set_cursor(2, 10, 10);
    type(2, "two");
    EXPECT_EQ(cursor(2), 10 * 256 + 13);
    EXPECT_EQ(cursor(0), 0);
    EXPECT_EQ(pc::sim::screen_row(10, 2).substr(10, 3), "two");
    EXPECT_EQ(pc::sim::screen_row(10, 0).substr(10, 3), "   ");
    pc::video_select_page(2);
    EXPECT_EQ(pc::sim::screen_row(10).substr(10, 3), "two") << "the active page";
    pc::video_set_cursor(2, 10, 10);
    pc::video_write_char(2, 'T');
    EXPECT_EQ(cursor(2), 10 * 256 + 10);
    EXPECT_EQ(pc::sim::screen_attr(10, 10), 0x07);
    pc::video_set_mode(3);
    EXPECT_EQ(pc::sim::screen_row(10, 2), std::string(80, ' ')) << "a mode set clears";
    int mode, cols, page;
    pc::video_get_mode(&mode, &cols, &page);
    EXPECT_EQ(page, 0);
    std::string attrs = pc::sim::screen_attrs();
    EXPECT_EQ(attrs.substr(0, 6), "070707");
    // Each of the 80 cells gives two hex digits, and each row one more character for its end: 160
    // + 1 = 161.
    EXPECT_EQ(attrs.size(), 25u * 161);
}

// The screen goes to the dump file when the machine ends, as a program's
// main ends it on its way out.
TEST_F(SimVideo, DumpWhenTheMachineEndsForHeadlessRuns) {
    std::string path = ::testing::TempDir() + "video-dump.txt";
    // A file left by an earlier run would make the early open below succeed, so it has to go
    // first.
    std::remove(path.c_str());
    char why[128];
    ASSERT_EQ(pc::sim::configure("video.dump", path.c_str(), why, sizeof why), 0) << why;
    pc::video_set_cursor(0, 1, 2);
    type(0, "seen");
    std::FILE* early = std::fopen(path.c_str(), "r");
    EXPECT_EQ(early, nullptr) << "nothing before the end";
    if (early) std::fclose(early);
    pc::machine_end();
    pc::sim::reset();  // the dump setting goes with the machine's state
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[8192];
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::string dump(buf, n);
    // The dump is 25 rows of 80 characters and a line end, one separating byte, then the
    // attributes: 2025 + 1 + 4025 = 6051 bytes, which fits buf in one read. Row 1, column 2 is
    // therefore at offset 81 + 2.
    EXPECT_EQ(dump.size(), 25u * 81 + 1 + 25u * 161);
    EXPECT_EQ(dump.substr(81 + 2, 4), "seen");
    EXPECT_EQ(dump.substr(25 * 81 + 1, 4), "0707");
    std::remove(path.c_str());
}

// keyboard.screens: the screen as it stood at each key wait, in order,
// the last one a wait that found no key.
TEST_F(SimVideo, ScreensNotedAtEachKeyWait) {
    std::string path = ::testing::TempDir() + "key-screens.txt";
    std::remove(path.c_str());
    char why[128];
    ASSERT_EQ(pc::sim::configure("keyboard.screens", path.c_str(), why, sizeof why), 0) << why;
    pc::sim::keyboard_feed_keys("a");
    type(0, "one");
    EXPECT_EQ(pc::bios_key_read(), 0x1E61);
    pc::video_set_cursor(0, 4, 7);
    type(0, "two");
    // No key is left, so the wait answers -1, yet it still notes the screen: the size check below
    // counts two blocks.
    EXPECT_EQ(pc::bios_key_read(), -1);
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string notes;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) notes.append(buf, n);
    std::fclose(f);
    std::remove(path.c_str());
    // The screen part of a note has the dump's layout, 6051 bytes. A line with the cursor's row,
    // column and shape and a "--" line follow, 18 bytes the first time and 19 the second, as
    // column 10 takes one digit more than column 3.
    const size_t block = 25 * 81 + 1 + 25 * 161;
    ASSERT_EQ(notes.size(), block + 18 + block + 19);
    EXPECT_EQ(notes.substr(0, 3), "one");
    EXPECT_EQ(notes.substr(block, 18), "cursor 0 3 6 7\n--\n");
    std::string second = notes.substr(block + 18);
    EXPECT_EQ(second.substr(0, 3), "one");
    EXPECT_EQ(second.substr(4 * 81 + 7, 3), "two");
    EXPECT_EQ(second.substr(block, 19), "cursor 4 10 6 7\n--\n");
}

// keyboard.at_waits: a queued key is not seen before the program waits.
TEST_F(SimVideo, KeysTypedOnlyAtWaits) {
    char why[128];
    pc::sim::keyboard_feed_keys("ab");
    EXPECT_EQ(pc::bios_key_peek(), 0x1E61);
    ASSERT_EQ(pc::sim::configure("keyboard.at_waits", "1", why, sizeof why), 0) << why;
    // The first key is still queued, only hidden from a peek. The read below is a wait and so gets
    // it, after which the second key is hidden in the same way.
    EXPECT_EQ(pc::bios_key_peek(), -1);
    EXPECT_EQ(pc::bios_key_read(), 0x1E61);
    EXPECT_EQ(pc::bios_key_peek(), -1);
    EXPECT_EQ(pc::bios_key_read(), 0x3062);
    EXPECT_EQ(pc::sim::configure("keyboard.at_waits", "yes", why, sizeof why), -1);
}

}  // namespace
