#include "toolkit/screen/field.h"

#include <string>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/tests/video_fixture.h"
#include "toolkit/screen/video.h"

namespace {

using Fields = SimScreen;

TEST_F(Fields, FirstKeyRuleAndEditing) {
    struct Case {
        const char* proposed;
        int max;
        int col;
        int escape_ok;
        const char* typed;
        const char* result;
        KeyCode last;
        int tones;
    };
    const Case cases[] = {
        {"584283", 10, 5, 1, "<Enter>", "584283", key_enter, 0},
        {"584283", 4, 5, 1, "<Enter>", "5842", key_enter, 0},  // cut to the maximum
        {"584283", 10, 5, 1, "123<Enter>", "123", key_enter, 0},
        {"584283", 10, 5, 1, "<BS>12<Enter>", "5842812", key_enter, 0},
        {"584283", 10, 5, 1, "<Left><Left>9<Enter>", "58429", key_enter, 0},
        {"584283", 10, 5, 1, "<Esc>", "", key_escape, 0},
        {"abc", 10, 5, 0, "<Esc><Enter>", "abc", key_enter, 1},
        {"", 3, 5, 1, "abcd<Enter>", "abc", key_enter, 1},
        {"", 20, 70, 1, "0123456789<Enter>", "012345678", key_enter, 1},  // 79 - 70 = 9
        {"x", 10, 5, 1, "<F1><Up><Tab><Right><Enter>", "x", key_enter, 4},
        {"", 10, 5, 1, "<BS><Enter>", "", key_enter, 1},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s", c.proposed);
        screen.keys.last_key = 0;
        cursor_set(4, c.col);
        keys(c.typed);
        field_edit(&screen, buf, c.max, 0, c.escape_ok);
        EXPECT_STREQ(buf, c.result) << c.typed;
        EXPECT_EQ(screen.keys.last_key, c.last) << c.typed;
        EXPECT_EQ(error_tones(), c.tones) << c.typed;
        // The screen shows what was typed, blanks after it.
        std::string shown = cells(4, c.col, 9);
        EXPECT_EQ(shown.substr(0, std::string(c.result).size()), c.last == key_enter ? c.result : "")
            << c.typed;
        EXPECT_EQ(pc::sim::video().shape_start, 0x20) << "cursor hidden on return";
    }
}

TEST_F(Fields, PaintedFieldKeepsItsColourWhileDeleting) {
    char buf[16] = "1234";
    cursor_set(3, 10);
    keys("<BS><BS>7<Enter>");
    field_edit(&screen, buf, 6, 0x70, 1);
    EXPECT_STREQ(buf, "127");
    EXPECT_EQ(cells(3, 10, 6), "127   ");
    for (int c = 10; c < 16; ++c) EXPECT_EQ(attr(3, c), 0x70);
    EXPECT_EQ(attr(3, 16), 0x07);
}

TEST_F(Fields, FieldInputStartsEmptyAndRefusesEscape) {
    char buf[16] = "stale";
    cursor_set(1, 0);
    keys("<Esc>9.9<Enter>");
    field_input(&screen, buf, 10);
    EXPECT_STREQ(buf, "9.9");
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(attr(1, 0), 0x07);
}

}  // namespace
