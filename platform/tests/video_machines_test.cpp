// The video BIOS behaves the same on both machines: each case runs its
// calls on the simulated machine and on the host (whose screen, not
// opened here, stays in memory), and reads the screen memory back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/forward.h"
#include "platform/host/host_machine.h"
#include "platform/machine.h"
#include "platform/screen_console.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/video.h"

namespace {

struct Machines : ::testing::TestWithParam<const char*> {
    void SetUp() override {
        bool sim = std::strcmp(GetParam(), "sim") == 0;
        // The host as this program's machine list starts it: with the
        // terminal presenter in its video.
        char why[160];
        pc::machine_use(sim ? pc::sim_machine() : pc::machine_start("host", nullptr, why, sizeof why));
        if (sim) pc::sim::reset();
        pc::video_set_mode(3);  // the host keeps its memory from one test to the next
    }
    void TearDown() override { pc::machine_use(pc::sim_machine()); }
    static void type(int page, const char* s) {
        for (; *s; ++s) pc::video_teletype(page, static_cast<unsigned char>(*s));
    }
    // Row r of a page as text, blanks trimmed from the end.
    static std::string row(int page, int r) {
        const unsigned char* m = pc::video_memory(pc::video_seg_colour) + page * pc::video_page_bytes;
        std::string s;
        for (int c = 0; c < pc::video_cols; ++c) s += static_cast<char>(m[(r * 80 + c) * 2]);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    static int attr(int page, int r, int c) {
        return pc::video_memory(pc::video_seg_colour)[page * pc::video_page_bytes + (r * 80 + c) * 2 + 1];
    }
    static int cursor(int page) {
        int r, c, s, e;
        pc::video_get_cursor(page, &r, &c, &s, &e);
        return r * 256 + c;
    }
};

TEST_P(Machines, VideoCalls) {
    struct Case {
        const char* what;
        std::function<void()> calls;
        int row;
        const char* text;  // that row of page 0 afterwards
        int cursor;        // of page 0, row x 256 + column
    };
    const Case cases[] = {
        {"teletype with CR, BS and bell", [] { type(0, "ABC\rX\bY\a"); }, 0, "YBC", 0x0001},
        {"a line feed keeps the column", [] { type(0, "AB\nC"); }, 1, "  C", 0x0103},
        {"the end of a row wraps", [] { pc::video_set_cursor(0, 3, 78), type(0, "xyz"); }, 4, "z", 0x0401},
        {"the bottom row scrolls up",
         [] { type(0, "top\r\n"), pc::video_set_cursor(0, 24, 0), type(0, "last\r\n"); }, 23, "last",
         0x1800},
        {"write_char leaves the cursor",
         [] { pc::video_set_cursor(0, 2, 5), pc::video_write_char(0, 'Q'); }, 2, "     Q", 0x0205},
        {"a character off the screen is not written",
         [] { pc::video_set_cursor(0, 30, 0), pc::video_write_char(0, 'Q'); }, 24, "", 0x1E00},
        {"another page is its own",
         [] { type(1, "one"), pc::video_set_cursor(1, 9, 9), type(0, "zero"); }, 0, "zero", 0x0004},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pc::video_set_mode(3);
        k.calls();
        EXPECT_EQ(row(0, k.row), k.text);
        EXPECT_EQ(cursor(0), k.cursor);
    }
    // The bell rings nothing into memory; the scrolled row takes the
    // attribute under the cursor.
    pc::video_set_mode(3);
    pc::video_memory(pc::video_seg_colour)[(24 * 80) * 2 + 1] = 0x1E;
    pc::video_set_cursor(0, 24, 0);
    type(0, "\n");
    EXPECT_EQ(attr(0, 24, 79), 0x1E);
    EXPECT_EQ(row(1, 0), "");
}

TEST_P(Machines, ModesPagesShapeAndMemory) {
    int mode, cols, page;
    pc::video_set_mode(1);
    pc::video_get_mode(&mode, &cols, &page);
    EXPECT_EQ(mode * 10000 + cols * 10 + page, 10400);
    pc::video_set_mode(3);
    pc::video_select_page(2);
    pc::video_select_page(9);  // no such page: stays
    pc::video_get_mode(&mode, &cols, &page);
    EXPECT_EQ(mode * 10000 + cols * 10 + page, 30802);
    pc::video_set_cursor_shape(0x20, 0);
    int r, c, start, end;
    pc::video_get_cursor(9, &r, &c, &start, &end);
    EXPECT_EQ(r * 1000000 + c * 10000 + start * 100 + end, 3200);
    EXPECT_EQ(pc::video_memory(pc::video_seg_mono), pc::video_memory(pc::video_seg_colour));
    EXPECT_EQ(pc::video_memory(0xA000), nullptr);
    EXPECT_EQ(pc::bios_equipment() & pc::equip_video_mask, pc::equip_video_colour80);
}

// The console of a full-screen program on either machine: standard output
// on the screen by teletype, line ends as CR LF.  The host's screen opens
// only on a terminal, and says so when there is none.
TEST_P(Machines, ConsoleToScreen) {
    char why[160] = "";
    int opened = pc::console_to_screen(why, sizeof why);
    if (std::strcmp(GetParam(), "host") == 0 && opened != 0) {
        EXPECT_NE(std::strstr(why, "needs a terminal"), nullptr) << why;
        return;
    }
    ASSERT_EQ(opened, 0) << why;
    pc::console_puts("one\ntwo");
    EXPECT_EQ(row(0, 0), "one");
    EXPECT_EQ(row(0, 1), "two");
    EXPECT_EQ(cursor(0), 0x0103);
    pc::console_from_screen();
}

// The host's screen goes with the program (the terminal is given back),
// the simulated one stays to be read; a wrapper answers as its parent.
TEST_P(Machines, ScreenStaysAfterTheEndOnlyOnTheSimulatedMachine) {
    bool sim = std::strcmp(GetParam(), "sim") == 0;
    EXPECT_EQ(pc::video_stays(), sim ? 1 : 0);
    pc::Machine wrapper{};
    pc::machine_wrap(&wrapper, &pc::machine(), "wrapper");
    EXPECT_EQ(wrapper.video->stays(&wrapper), sim ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, Machines, ::testing::Values("sim", "host"));

}  // namespace
