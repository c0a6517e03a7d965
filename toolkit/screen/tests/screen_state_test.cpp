// Two screen records side by side with no reset between them, over two
// simulated machines and over one: each window stack takes back its own
// windows on the machine it was drawn on, each key reader replays its own
// script and keeps its own last key, each record's window defaults colour
// its own windows.
#include "toolkit/screen/screen_state.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"

namespace {

struct TwoScreens : ::testing::Test {
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        a = pc::sim_machine_new();
        b = pc::sim_machine_new();
        ASSERT_NE(win_buffer_init(&one, 4096), 0);
        ASSERT_NE(win_buffer_init(&two, 4096), 0);
    }
    void TearDown() override {
        win_buffer_free(&one);
        win_buffer_free(&two);
        pc::machine_use(pc::sim_machine());
        pc::sim_machine_delete(a);
        pc::sim_machine_delete(b);
    }
    // A framed one-line window drawn and left open, on the machine in use.
    static void open_window(ScreenState* s, const char* line, int row, int col) {
        WindowDesc w{};
        win_init(s, &w, 1);
        w.no_wait = 1;
        w.frame_attr = w.text_attr = 0x70;
        w.line_count = 1;
        w.lines[0] = line;
        w.row = static_cast<std::int16_t>(row);
        w.col = static_cast<std::int16_t>(col);
        ASSERT_EQ(win_open(s, &w), 1) << line;
        win_draw_run(s, &w);
    }
    static void feed(const pc::Machine* m, const char* keys) {
        char why[256] = "";
        ASSERT_EQ(pc::sim::configure(m, "keyboard.keys", keys, why, sizeof why), 0) << why;
    }
    static std::string text(const pc::Machine* m) { return pc::sim::screen_text(m, 0); }
    static long depth(const ScreenState& s) { return s.saves.top - s.saves.base; }

    ScreenState one, two;
    const pc::Machine* a = nullptr;
    const pc::Machine* b = nullptr;
};

TEST_F(TwoScreens, WindowStacksOverTwoMachinesTakeBackTheirOwnWindows) {
    pc::machine_use(a);
    fill_screen('a', 0x07);
    const std::string a_bare = text(a);
    open_window(&one, "first", 2, 2);
    open_window(&one, "third", 8, 8);

    pc::machine_use(b);
    fill_screen('b', 0x1E);
    const std::string b_bare = text(b);
    open_window(&two, "second", 4, 30);
    const std::string b_open = text(b);

    EXPECT_GT(depth(one), depth(two)) << "two windows saved against one";
    EXPECT_NE(text(a).find("third"), std::string::npos);
    EXPECT_EQ(text(a).find("second"), std::string::npos);
    EXPECT_EQ(text(b).find("first"), std::string::npos);

    pc::machine_use(a);
    win_restore_rect(&one);
    EXPECT_EQ(text(a).find("third"), std::string::npos);
    EXPECT_NE(text(a).find("first"), std::string::npos);
    win_restore_rect(&one);
    EXPECT_EQ(text(a), a_bare);
    EXPECT_EQ(text(b), b_open) << "the other machine's screen is left alone";
    EXPECT_EQ(depth(one), 2) << "only the bottom word is left";
    EXPECT_EQ(win_restore_rect(&one), 0);
    EXPECT_EQ(text(a), a_bare);

    pc::machine_use(b);
    win_restore_rect(&two);
    EXPECT_EQ(text(b), b_bare);
    EXPECT_EQ(depth(two), 2);
}

TEST_F(TwoScreens, KeyReadersOverTwoMachinesAnswerFromTheirOwnScripts) {
    KeyCode script_one[] = {0x1E61, 0x3062, 0};  // a b
    KeyCode script_two[] = {0x2E63, 0};          // c
    one.keys.key_script_pos = script_one;
    one.keys.key_script_end = script_one + 3;
    two.keys.key_script_pos = script_two;
    two.keys.key_script_end = script_two + 2;

    pc::machine_use(a);
    EXPECT_EQ(key_read(&one), 0x1E61);
    pc::machine_use(b);
    EXPECT_EQ(key_read(&two), 0x2E63);
    pc::machine_use(a);
    EXPECT_EQ(key_read(&one), 0x3062);
    EXPECT_EQ(one.keys.last_key, 0x3062);
    EXPECT_EQ(two.keys.last_key, 0x2E63);
    EXPECT_EQ(one.keys.key_script_pos, script_one + 2);
    EXPECT_EQ(two.keys.key_script_pos, script_two + 1);

    // Both scripts used up: each reader reads the keyboard of its machine.
    feed(a, "x");
    feed(b, "y");
    pc::machine_use(b);
    EXPECT_EQ(key_read(&two), 0x1579);
    pc::machine_use(a);
    EXPECT_EQ(key_read(&one), 0x2D78);
    EXPECT_EQ(two.keys.last_key, 0x1579);
}

TEST_F(TwoScreens, TwoRecordsOverOneMachine) {
    // One replays a script while the other reads the keyboard, in turns.
    KeyCode script[] = {0x1E61, 0x3062, 0};
    one.keys.key_script_pos = script;
    one.keys.key_script_end = script + 3;
    two.keys.key_interactive = 1;
    pc::machine_use(a);
    EXPECT_EQ(key_read(&one), 0x1E61);
    feed(a, "z");
    EXPECT_EQ(key_read(&two), 0x2C7A);
    EXPECT_EQ(key_read(&one), 0x3062);
    EXPECT_EQ(one.keys.last_key, 0x3062);
    EXPECT_EQ(two.keys.last_key, 0x2C7A);

    // Windows of both records on one screen: each stack takes back its own.
    fill_screen('.', 0x07);
    const std::string bare = text(a);
    open_window(&one, "left", 2, 2);
    const std::string left_only = text(a);
    open_window(&two, "right", 2, 50);
    win_restore_rect(&one);
    EXPECT_EQ(text(a).find("left"), std::string::npos);
    EXPECT_NE(text(a).find("right"), std::string::npos);
    win_restore_rect(&two);
    EXPECT_EQ(text(a), bare);
    EXPECT_NE(left_only, bare);

    // Each record's message defaults colour its own windows.
    one.windows.win_msg_text_attr = 0x4F;
    WindowDesc w1{}, w2{};
    win_init(&one, &w1, 1);
    win_init(&two, &w2, 1);
    w1.no_wait = w2.no_wait = 1;
    w1.line_count = w2.line_count = 1;
    w1.lines[0] = w2.lines[0] = "note";
    win_message(&one, 5, 5, &w1);
    win_message(&two, 5, 5, &w2);
    EXPECT_EQ(w1.text_attr, 0x4F);
    EXPECT_EQ(w2.text_attr, 0x07);
    EXPECT_EQ(text(a), bare) << "a message without a wait leaves no trace";
}

}  // namespace
