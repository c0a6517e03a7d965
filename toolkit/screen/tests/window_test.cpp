/*
 * Opens windows on the simulated screen and checks size, colours, key answers and the stack of
 * saved rectangles. win_show runs the whole cycle: save what lies beneath, draw, wait for a key,
 * restore. Tests that look at an open window call win_open, win_draw_run and win_restore_rect
 * themselves, in that order. Keys are fed before the call that waits for them. The fixture's
 * screen record holds the save stack and the last key, and w describes the window to show.
 */
#include "toolkit/screen/window.h"

#include <string>
#include <vector>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/tests/video_fixture.h"
#include "toolkit/screen/video.h"

namespace {

class Windows : public SimScreen {
  protected:
    void SetUp() override {
        SimScreen::SetUp();
        ASSERT_NE(win_buffer_init(&screen, 4096), 0);
        win_init(&screen, &w, 1);
        // A negative column leaves the placing of the title to the window code.
        w.title_col = -1;
        w.no_wait = 0;
        w.frame_attr = 0x1F;
        w.text_attr = 0x17;
        w.field_attr = 0x70;
        w.line_count = 0;
        w.field = nullptr;
        w.field_width = 0;
    }
    void lines(std::vector<const char*> ls) {
        w.line_count = static_cast<std::int16_t>(ls.size());
        for (size_t i = 0; i < ls.size(); ++i) w.lines[i] = ls[i];
    }
    // The covered rectangle, found from the frame corners on the screen.
    static std::string cells_and_attrs() { return pc::sim::screen_text() + pc::sim::screen_attrs(); }
    WindowDesc w{};
};

TEST_F(Windows, SizingCoversTheLinesTitleAndField) {
    struct Case {
        int field_width;  // 0: no field
        int bottom, right, inner;
    };
    // The longest line has 25 characters, so the inner width is 27 with a blank on either side and
    // the right edge is 10 + 27 + 1 = 38. Three lines put the bottom at 5 + 3 + 1 = 9. A field
    // adds a row and widens the window only if it is longer than the lines: 30 gives 32, 20
    // changes nothing.
    const Case cases[] = {{0, 9, 38, 27}, {30, 10, 43, 32}, {20, 10, 38, 27}};
    for (const Case& c : cases) {
        pc::sim::reset();
        ASSERT_NE(win_buffer_init(&screen, 4096), 0);
        fill_screen('.', 0x07);
        lines({"0123456789", "0123456789012345678901234", "0123456"});
        char field[40] = "";
        w.has_field = c.field_width ? 1 : 0;
        w.field = field;
        w.field_width = static_cast<std::int16_t>(c.field_width);
        w.row = 5;
        w.col = 10;
        ASSERT_EQ(win_open(&screen, &w), 1);
        EXPECT_EQ(w.inner_width, c.inner);
        keys("<Enter>");
        win_draw_run(&screen, &w);
        // DAh and D9h are the top left and bottom right corners in code page 437. The dots just
        // outside show that the window ends there.
        EXPECT_EQ(cells(5, 10, 1), "\xDA");
        EXPECT_EQ(cells(c.bottom, c.right, 1), "\xD9");
        EXPECT_EQ(cells(c.bottom, c.right + 1, 1), ".");
        EXPECT_EQ(cells(c.bottom + 1, 10, 1), ".");
        EXPECT_EQ(cells(7, 12, 25), "0123456789012345678901234");
        EXPECT_EQ(attr(6, 12), 0x17);
        EXPECT_EQ(attr(5, 10), 0x1F);
        win_restore_rect(&screen);
    }
}

TEST_F(Windows, StyleZeroDrawsBlankBorderAndTextOnTheBorderRow) {
    fill_screen('.', 0x07);
    lines({"first"});
    w.frame_style = 0;
    w.no_wait = 1;
    win_show(&screen, 2, 3, &w);  // the restore puts the dots back
    EXPECT_EQ(cells(2, 3, 3), "...");
    w.frame_style = 0;
    w.no_wait = 1;
    lines({"first"});
    w.row = 2, w.col = 3;
    ASSERT_EQ(win_open(&screen, &w), 1);
    win_draw_run(&screen, &w);
    EXPECT_EQ(cells(2, 3, 5), "first");
    // Row 3, column 3 is cell 243, at byte 486 of video memory with two bytes to a cell.
    EXPECT_EQ(pc::sim::video().memory[(3 * 80 + 3) * 2], 0) << "border cell holds character 0";
    win_restore_rect(&screen);
}

TEST_F(Windows, TitleStartsAtHalfTheInnerWidth) {
    lines({"abcdefghij"});
    w.title = "T";
    w.no_wait = 1;
    w.row = 1, w.col = 1;
    ASSERT_EQ(win_open(&screen, &w), 1);
    win_draw_run(&screen, &w);
    // Ten characters give an inner width of 12, so the title starts 6 columns right of the frame's
    // left edge, in column 7.
    EXPECT_EQ(cells(1, 1 + 12 / 2, 1), "T");
    win_restore_rect(&screen);
}

TEST_F(Windows, KeyChoices) {
    struct Case {
        const char* accepted;
        int escape_ok;
        char default_key;
        const char* typed;
        int answer;
        KeyCode last;
        int tones;
    };
    // The answer is the accepted letter in upper case, while last_key keeps the key as typed: n
    // answers N but leaves 316Eh. A refused key costs one error tone, so Enter, q and F1 before
    // the y make three.
    const Case cases[] = {
        {"", 1, 0, "<F3>", 0, 0x3D00, 0},  // any key, the full key kept
        {"", 1, 0, "x", 'x', 0x2D78, 0},
        {"YN", 1, 0, "n", 'N', 0x316E, 0},
        {"YN", 1, 0, "<Esc>", 0x1B, key_escape, 0},
        {"YN", 1, 0, "<Enter>q<F1>y", 'Y', 0x1579, 3},  // Enter alone is refused
        {"YN", 0, 0, "<Esc>Y", 'Y', 0x1559, 1},
        {"YN", 1, 'N', "<Enter>", 'N', key_enter, 0},  // the default answers Enter
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        ASSERT_NE(win_buffer_init(&screen, 4096), 0);
        win_init(&screen, &w, 1);
        lines({"Sure?"});
        w.keys = c.accepted;
        w.escape_ok = static_cast<std::int16_t>(c.escape_ok);
        w.default_key = c.default_key;
        w.no_wait = 0;
        keys(c.typed);
        std::string before = cells_and_attrs();
        EXPECT_EQ(win_show(&screen, 4, 4, &w), c.answer) << c.typed;
        EXPECT_EQ(screen.keys.last_key, c.last) << c.typed;
        EXPECT_EQ(error_tones(), c.tones) << c.typed;
        EXPECT_EQ(cells_and_attrs(), before) << "closed without a trace";
        EXPECT_EQ(std::string(w.keys), "") << "reset after showing";
    }
}

TEST_F(Windows, FieldIsEditedTrimmedAndAnswersItsFirstCharacter) {
    char field[16] = "old";
    lines({"Number:"});
    w.has_field = 1;
    w.field = field;
    w.field_width = 10;
    // Typing replaces the old content, and the blanks on both sides are trimmed before the first
    // character is answered.
    keys("  42 <Enter>");
    EXPECT_EQ(win_show(&screen, 3, 3, &w), '4');
    EXPECT_STREQ(field, "42");
    EXPECT_EQ(screen.keys.last_key, key_enter);
}

TEST_F(Windows, ErrorWindowSoundsOnOpenAndUsesTheErrorAttributes) {
    screen.windows.win_err_text_attr = 0x4F;
    screen.windows.win_err_frame_attr = 0x4E;
    lines({"Bad"});
    keys("z");
    pc::sim::tones_clear();
    EXPECT_EQ(win_error(&screen, 0, 0, &w), 'z');
    EXPECT_EQ(error_tones(), 1);
    lines({"Fine"});
    keys("z");
    EXPECT_EQ(win_message(&screen, 0, 0, &w), 'z');
    // Still the tone of win_error; win_message opens without one.
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(Windows, AskYesNoAndClearArea) {
    lines({"Save?"});
    // The x is refused with a tone, then y answers in upper case.
    keys("xy");
    EXPECT_EQ(win_ask_yn(&screen, 1, 1, &w), 'Y');
    EXPECT_EQ(error_tones(), 1);
    fill_screen('.', 0x07);
    lines({"abc"});
    w.title = "title";
    w.text_attr = 0x17;
    w.row = 2, w.col = 2;
    unsigned char* top = screen.saves.top;
    win_clear_area(&w);
    EXPECT_EQ(screen.saves.top, top) << "nothing saved";
    // The title is longer than the line and sets the width: 5 + 2 = 7. With the frame, columns 2
    // to 10 and rows 2 to 4 are cleared.
    EXPECT_EQ(w.inner_width, 7);
    EXPECT_EQ(cells(2, 1, 11), ".         .");
    EXPECT_EQ(cells(4, 2, 9), "         ");
    EXPECT_EQ(cells(5, 2, 1), ".");
    EXPECT_EQ(attr(3, 5), 0x17);
}

TEST_F(Windows, SaveStackRecordsAndRestoresByteForByte) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            // Letters repeat every 26 cells and attributes change from cell to cell, so a
            // rectangle put back in the wrong place would show.
            char ch[2] = {static_cast<char>('A' + (r * 80 + c) % 26), 0};
            cursor_set(r, c);
            write_text(ch, (r + c) % 255 + 1);
        }
    cursor_set(7, 9);
    std::string before = cells_and_attrs();
    unsigned char* bottom = screen.saves.top;
    ASSERT_EQ(win_save_rect(&screen, 2, 3, 3, 5), 1);
    // Header, 2 x 3 cells, length word low byte first.
    std::vector<unsigned char> rec(bottom, screen.saves.top);
    // Six header bytes hold top, left, bottom, right and the cursor's column and row. Then come 12
    // bytes of cells and the length, 20, as a word at the end, where it can be read back from the
    // top of the stack.
    ASSERT_EQ(rec.size(), 2u * 3 * 2 + 8);
    EXPECT_EQ(std::vector<unsigned char>(rec.begin(), rec.begin() + 6),
              (std::vector<unsigned char>{2, 3, 3, 5, 9, 7}));
    EXPECT_EQ(rec[6], pc::sim::video().memory[2 * 160 + 3 * 2]);
    EXPECT_EQ(rec[7], pc::sim::video().memory[2 * 160 + 3 * 2 + 1]);
    // The second row follows the first without a gap: 6 header bytes and 3 cells of 2 bytes make
    // 12.
    EXPECT_EQ(rec[12], pc::sim::video().memory[3 * 160 + 3 * 2]);
    EXPECT_EQ(rec[18], 20);
    EXPECT_EQ(rec[19], 0);

    // Windows until the block is used up; then the bell and no record.
    int opened = 1;
    while (win_save_rect(&screen, 0, 0, 9, 39) == 1) {
        clear_rect(0, 0, 9, 39, 0x70);
        ++opened;
    }
    // Each further record takes 10 x 40 x 2 + 8 = 808 bytes. After the bottom word and the first
    // record 4074 bytes are free, room for 5 more.
    EXPECT_EQ(opened, 1 + (4096 - 2 - 20) / 808);
    EXPECT_NE(pc::sim::console_output(1).find('\a'), std::string::npos);
    // Records come off in reverse order, so each restore uncovers the screen as it was before that
    // save.
    for (int i = 0; i < opened; ++i) win_restore_rect(&screen);
    EXPECT_EQ(cells_and_attrs(), before);
    EXPECT_EQ(screen.saves.top, screen.saves.base + 2);
    EXPECT_EQ(win_restore_rect(&screen), 0) << "nothing saved: nothing happens";
    EXPECT_EQ(cells_and_attrs(), before);
}

TEST_F(Windows, FullScreenSaveFitsOnceAndRestoresAllCells) {
    fill_screen('s', 0x2A);
    cursor_set(24, 79);
    std::string before = cells_and_attrs();
    ASSERT_EQ(win_save_rect(&screen, 0, 0, 24, 79), 1);
    EXPECT_EQ(screen.saves.top - screen.saves.base, 2 + 4008);
    // The first record and the bottom word use 4010 of 4096 bytes; two full rows would need 2 x 80
    // x 2 + 8 = 328.
    EXPECT_EQ(win_save_rect(&screen, 0, 0, 1, 79), 0) << "86 bytes left";
    clear_screen(0x07);
    // The answer is the saved cursor position, row in the high byte and column in the low one.
    EXPECT_EQ(win_restore_rect(&screen), 24 * 256 + 79);
    EXPECT_EQ(cells_and_attrs(), before);
}

TEST_F(Windows, OpenFailsWhenFullAndShowReturnsZeroWithoutReadingKeys) {
    ASSERT_EQ(win_save_rect(&screen, 0, 0, 24, 79), 1);
    lines({"a line too long for the 86 bytes left"});
    keys("y");
    EXPECT_EQ(win_show(&screen, 1, 1, &w), 0);
    // The y is still waiting, so the failed window did not swallow a key meant for later.
    EXPECT_EQ(pc::sim::keyboard_pending(), 1);
}

}  // namespace
