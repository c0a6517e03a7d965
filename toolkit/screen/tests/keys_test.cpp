#include "toolkit/screen/keys.h"

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "toolkit/screen/tests/video_fixture.h"

namespace {

class Keys : public SimScreen {
  protected:
    void SetUp() override {
        SimScreen::SetUp();
        screen.keys.key_recording = 0;
        screen.keys.key_interactive = 0;
        screen.keys.key_replay_delay = 50;
        script.assign(8, 0);
        screen.keys.key_script_pos = script.data();
        screen.keys.key_script_end = script.data() + script.size();
    }
    void TearDown() override { screen.keys.key_script_pos = screen.keys.key_script_end = nullptr; }
    std::vector<KeyCode> script;
};

TEST_F(Keys, RecordingStoresOnlyKeysReadOutsideInteractiveMode) {
    struct Case {
        int recording, interactive;
        int stored;
    };
    const Case cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        script.assign(8, 0);
        screen.keys.key_script_pos = script.data();
        screen.keys.key_recording = c.recording;
        screen.keys.key_interactive = c.interactive;
        keys("<F2>");
        EXPECT_EQ(key_read(&screen), 0x3C00);
        EXPECT_EQ(screen.keys.key_script_pos - script.data(), c.stored);
        EXPECT_EQ(script[0], c.stored ? 0x3C00 : 0);
    }
}

TEST_F(Keys, RecordingStopsStoringAtTheEndOfTheBuffer) {
    screen.keys.key_recording = 1;
    screen.keys.key_script_end = script.data() + 2;
    keys("abc");
    key_read(&screen), key_read(&screen);
    EXPECT_EQ(key_read(&screen), 0x2E63);
    EXPECT_EQ(screen.keys.key_script_pos, script.data() + 2);
    EXPECT_EQ(script[2], 0);
}

TEST_F(Keys, ReplayPausesBeforeEachKeyAndConsumesTypedKeys) {
    script = {0x2611, 0x1C0D, 0};
    screen.keys.key_script_pos = script.data();
    screen.keys.key_script_end = script.data() + script.size();
    keys("q");  // typed during the replay: consumed, changes nothing
    long long before = pc::sim::clock_paused_ms();
    EXPECT_EQ(key_read(&screen), 0x2611);
    EXPECT_EQ(pc::sim::clock_paused_ms() - before, 500);
    EXPECT_EQ(pc::sim::keyboard_pending(), 0);
    EXPECT_EQ(key_read(&screen), 0x1C0D);
    EXPECT_EQ(pc::sim::tones().size(), 0u) << "the pause is silent";
    // A zero slot ends the script: the real keyboard takes over.
    keys("z");
    EXPECT_EQ(key_read(&screen), 0x2C7A);
    EXPECT_EQ(screen.keys.key_script_pos, script.data() + 2);
}

TEST_F(Keys, InteractiveReadsDuringReplay) {
    script = {0x2611, 0};
    screen.keys.key_script_pos = script.data();
    screen.keys.key_interactive = 1;
    keys("y");
    EXPECT_EQ(key_read(&screen), 0x1579);
    EXPECT_EQ(screen.keys.key_script_pos, script.data());
}

// The keys end when Escape is typed during a replay (status 0) or when no
// key can come any more (status 1); from then on every read answers Escape
// at once, replaying and reading nothing.
TEST_F(Keys, TheKeysEndWithAStatusThatLasts) {
    struct Case {
        const char* what;
        KeyCode stored;  // the script's first slot (0: nothing to replay)
        const char* typed;
        int interactive;
        int status;
    } cases[] = {
        {"Escape during a replay", 0x2611, "<Esc>", 0, 0},
        {"no key left after the script", 0, "", 0, 1},
        {"no key left, interactive", 0x2611, "", 1, 1},
    };
    for (const Case& c : cases) {
        script = {c.stored, 0};
        screen.keys = KeyReader{};
        screen.keys.key_script_pos = script.data();
        screen.keys.key_script_end = script.data() + script.size();
        screen.keys.key_interactive = c.interactive;
        keys(c.typed);
        EXPECT_EQ(key_read(&screen), key_escape) << c.what;
        EXPECT_EQ(screen.keys.key_ended, 1) << c.what;
        EXPECT_EQ(screen.keys.key_end_status, c.status) << c.what;
        EXPECT_EQ(screen.keys.key_script_pos, script.data()) << c.what << ": nothing replayed";
        keys("a");
        EXPECT_EQ(key_read(&screen), key_escape) << c.what << ": the end lasts";
        EXPECT_EQ(pc::sim::keyboard_pending(), 1) << c.what << ": the keyboard not read";
        pc::sim::reset();
    }
}

TEST(KeyClasses, FunctionKeysAndAltLetters) {
    struct Case {
        KeyCode k;
        int fkey, alt;
        int letter;
    };
    // The first row tests both edges of the function keys: 0x3B00 and 0x4400 belong, 0x3A00 and
    // 0x4500 do not. 0x1071 has a character in its low byte, so it is no Alt letter, yet its high
    // byte still yields Q.
    const Case cases[] = {
        {0x3B00, 1, 0, 0},   {0x4400, 1, 0, 0},   {0x4500, 0, 0, 0},   {0x3A00, 0, 0, 0},
        {0x1000, 0, 1, 'Q'}, {0x3200, 0, 1, 'M'}, {0x1A00, 0, 0, '*'}, {0x1071, 0, 0, 'Q'},
        {0x1E00, 0, 1, 'A'}, {0x2600, 0, 1, 'L'}, {0x2C00, 0, 1, 'Z'}, {0x2B00, 0, 0, '*'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_is_fkey(c.k), c.fkey) << std::hex << c.k;
        EXPECT_EQ(key_is_alt_letter(c.k), c.alt) << std::hex << c.k;
        EXPECT_EQ(key_alt_letter(c.k), c.letter) << std::hex << c.k;
    }
}

TEST_F(Keys, Choosers) {
    screen.keys.key_interactive = 1;
    keys("xg");
    EXPECT_EQ(key_choose_char(&screen, "GgJj", 0, 1), 'G');
    EXPECT_EQ(error_tones(), 1);
    keys("<Enter><F1>j");
    EXPECT_EQ(key_choose_char(&screen, "GgJj", 0, 0), 'J');
    EXPECT_EQ(error_tones(), 1) << "no tone when not asked";
    keys("<Enter>");
    EXPECT_EQ(key_yes_no(&screen, 'N', 1), 'N');
    const KeyCode list[] = {0x59, 0x3B00, 0};
    keys("ay");
    EXPECT_EQ(key_choose(&screen, list, 1), 0x59);
    keys("<F1>");
    EXPECT_EQ(key_choose(&screen, list, 1), 0x3B00);
    EXPECT_EQ(error_tones(), 2);
    keys("A<F1>a");
    EXPECT_EQ(key_wait_for(&screen, 'a', 0), 0x1E61);
    keys("b");
    pc::sim::keyboard_set_shift(pc::shift_alt);
    EXPECT_EQ(key_shift_state(), 0x08);
    key_flush();
    EXPECT_EQ(pc::sim::keyboard_pending(), 0);
}

}  // namespace
