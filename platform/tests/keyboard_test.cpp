// Key codes: the US layout, the terminal keys and the simulated keyboard.
#include "platform/keyboard.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page_437.h"
#include "platform/host/terminal.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

TEST(KeyLayout, EveryPrintableCharacterHasItsKey) {
    // Each row of the US keyboard: its first scan code and its characters,
    // unshifted and shifted.
    struct Row {
        // Scan code of the row's first key; the keys after it count up by one.
        int scan;
        const char* plain;
        const char* shifted;
    };
    const Row rows[] = {
        {0x02, "1234567890-=", "!@#$%^&*()_+"},
        {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
        {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
        {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    };
    int seen = 0;
    for (const Row& r : rows)
        for (int i = 0; r.plain[i]; ++i) {
            // The scan code goes in the high byte and the character in the low one: 'e' is third
            // in the row from 10h, so its key is 12h and its code 1265h. Shift changes the
            // character but not the scan code, giving 1245h for 'E'.
            int code = r.scan + i;
            EXPECT_EQ(pc::key_code_for_char(r.plain[i]), code << 8 | r.plain[i]) << r.plain[i];
            EXPECT_EQ(pc::key_code_for_char(r.shifted[i]), code << 8 | r.shifted[i])
                << r.shifted[i];
            seen += 2;
        }
    EXPECT_EQ(pc::key_code_for_char(' '), 0x3920);
    // The rows hold 12, 12, 12 and 11 keys, two characters each, which makes 94; the space brings
    // it to 95, the count of 20h to 7Eh. A character dropped from both strings of a row fails
    // here.
    EXPECT_EQ(seen + 1, 0x7F - 0x20) << "all of 20h-7Eh";
    struct Special {
        int ch, code;
    };
    // Control characters carry the scan code of their letter's key, as 01h does with A's 1Eh, but
    // 08h, 09h and 0Dh give Backspace, Tab and Enter. Characters from 80h up have no key and give
    // 0.
    const Special specials[] = {{0x0D, 0x1C0D}, {0x1B, 0x011B}, {0x08, 0x0E08},
                                {0x09, 0x0F09}, {0x01, 0x1E01}, {0x1A, 0x2C1A},
                                {0x03, 0x2E03}, {0x80, 0},      {0xFF, 0}};
    for (const Special& s : specials) EXPECT_EQ(pc::key_code_for_char(s.ch), s.code) << s.ch;
    // With Alt the low byte is 0 and the scan code alone tells the key, so the letter's case does
    // not matter; a digit gives 0 here.
    EXPECT_EQ(pc::key_code_for_alt('x'), 0x2D00);
    EXPECT_EQ(pc::key_code_for_alt('Q'), 0x1000);
    EXPECT_EQ(pc::key_code_for_alt('1'), 0);
}

TEST(KeyLayout, TerminalKeys) {
    struct Case {
        int key, code;
    };
    // Keys without a character have a low byte of 0, while Backspace and Enter keep theirs. A
    // curses key with no counterpart, such as the mouse event, gives 0.
    const Case cases[] = {
        {KEY_F(1), 0x3B00}, {KEY_F(10), 0x4400},     {KEY_F(13), 0x5400}, {KEY_UP, 0x4800},
        {KEY_DOWN, 0x5000}, {KEY_LEFT, 0x4B00},      {KEY_RIGHT, 0x4D00}, {KEY_HOME, 0x4700},
        {KEY_END, 0x4F00},  {KEY_PPAGE, 0x4900},     {KEY_NPAGE, 0x5100}, {KEY_IC, 0x5200},
        {KEY_DC, 0x5300},   {KEY_BACKSPACE, 0x0E08}, {KEY_ENTER, 0x1C0D}, {KEY_MOUSE, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::host::key_code_for_curses(c.key), c.code) << c.key;
}

TEST(KeyLayout, Cp437Glyphs) {
    EXPECT_EQ(pc::cp437_glyph(0xC9), L'\u2554');
    EXPECT_EQ(pc::cp437_glyph(0xB1), L'\u2592');
    EXPECT_EQ(pc::cp437_glyph(0x01), L'\u263A');
    EXPECT_EQ(pc::cp437_glyph(0x00), L' ');
    EXPECT_EQ(pc::cp437_glyph('A'), L'A');
    // The way back is tested from 20h because 00h is also shown as a space, and a space can return
    // just one code, 20h.
    for (int ch = 0x20; ch < 0xFF; ++ch)
        EXPECT_EQ(
            pc::cp437_from_unicode(pc::cp437_glyph(static_cast<unsigned char>(ch))), ch)
            << ch;
}

class SimKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(SimKeyboard, NotationQueueAndVirtualClock) {
    // A name in angle brackets is one key, and four hex digits there are a key code as it stands.
    // A "<" that opens no such name is the character itself, so the closing "<x<" gives three
    // keys.
    ASSERT_EQ(pc::sim::keyboard_feed_keys("aZ<F1><F10><Esc><Enter><Alt-M><4D00><BS><Tab><x<"), 0);
    const int want[] = {0x1E61, 0x2C5A, 0x3B00, 0x4400, 0x011B, 0x1C0D, 0x3200,
                        0x4D00, 0x0E08, 0x0F09, 0x333C, 0x2D78, 0x333C};
    long long before = pc::sim::clock_ms();
    // Peeking leaves the key queued, so the first read below still returns it.
    EXPECT_EQ(pc::bios_key_peek(), want[0]);
    for (int k : want) EXPECT_EQ(pc::bios_key_read(), k);
    EXPECT_EQ(pc::bios_key_read(), -1) << "no key can come";
    EXPECT_EQ(pc::bios_key_peek(), -1);
    // The 13 keys and the read that found none make 14 waits, 1400 ms in all; the two peeks add
    // nothing.
    EXPECT_EQ(pc::sim::clock_ms() - before, 14 * 100) << "each wait takes 100 ms";
    // 80h has no key code, so the text is refused and nothing from it is queued.
    EXPECT_EQ(pc::sim::keyboard_feed_keys("\x80"), -1);
    EXPECT_EQ(pc::sim::keyboard_pending(), 0);
}

TEST_F(SimKeyboard, DescriptionKeys) {
    char why[128];
    ASSERT_EQ(pc::sim::configure("keyboard.wait_ms", "0", why, sizeof why), 0);
    // The doubled backslash leaves a backslash and an r in the value, which configure turns into
    // Enter; with "L" and "<Enter>" that makes three keys.
    ASSERT_EQ(pc::sim::configure("keyboard.keys", "L<Enter>\\r", why, sizeof why), 0);
    long long before = pc::sim::clock_ms();
    EXPECT_EQ(pc::bios_key_read(), 0x264C);
    EXPECT_EQ(pc::bios_key_read(), 0x1C0D);
    EXPECT_EQ(pc::bios_key_read(), 0x1C0D);
    EXPECT_EQ(pc::sim::clock_ms(), before);
    // A negative wait is refused, as it would turn the clock back.
    EXPECT_EQ(pc::sim::configure("keyboard.wait_ms", "-1", why, sizeof why), -1);
    pc::sim::keyboard_set_shift(pc::shift_left | pc::shift_ctrl);
    // The shift states are bits that combine: 02h for the left Shift and 04h for Ctrl make 06h.
    EXPECT_EQ(pc::bios_key_shift_state(), 0x06);
}

}  // namespace
