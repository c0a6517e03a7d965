#include "toolkit/screen/menu.h"

#include <string>
#include <vector>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/tests/video_fixture.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"

namespace {

// Four different values, so that the attribute of one cell tells which part of the menu painted it
// last.
constexpr int item_attr = 0x17, letter_attr = 0x1E, bar_attr = 0x70, help_attr = 0x1B;

class Menus : public SimScreen {
  protected:
    void SetUp() override {
        SimScreen::SetUp();
        ASSERT_NE(win_buffer_init(&screen, 4096), 0);
        menu_init(&m, 1, 12);
        m.item_attr = item_attr;
        m.letter_attr = letter_attr;
        m.frame_attr = 0x1F;
        m.bar_attr = bar_attr;
        m.help_attr = help_attr;
        m.bar_title_attr = 0x1F;
        m.desc_attr = 0x13;
        m.row = 2;
        m.col = 5;
        m.title_col = -1;
        m.help_count = 0;
        m.keep_help = nullptr;
    }
    void items(std::vector<const char*> texts) {
        m.item_count = static_cast<std::int16_t>(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) m.items[i].text = texts[i];
    }
    // Runs the menu on the typed keys; answers the current item.
    int run(const char* typed) {
        keys(typed);
        if (!opened) opened = menu_open(&screen, &m);
        return menu_run(&screen, &m);
    }
    // Row of item i of a framed vertical menu.
    int item_row(int i) const { return m.row + 1 + i; }
    MenuDesc m{};
    int opened = 0;
};

const std::vector<const char*> ten = {"Alpha", "Bravo",   "Charlie", "",      "Delta",
                                      "Echo",  "Foxtrot", "Golf",    "Hotel", "India"};

TEST_F(Menus, ArrowsStepOverSeparatorsAndWrap) {
    items(ten);
    struct Case {
        int start;
        const char* typed;
        int end;
        int tones;
    };
    const Case cases[] = {
        {2, "<Down><Enter>", 4, 0},
        {4, "<Up><Enter>", 2, 0},
        {9, "<Down><Enter>", 0, 0},
        {0, "<Up><Enter>", 9, 0},
        {0, "<Left><Right><Down><Enter>", 1, 2},  // sideways keys are no moves here
    };
    for (const Case& c : cases) {
        pc::sim::tones_clear();
        m.current = static_cast<std::int16_t>(c.start);
        EXPECT_EQ(run(c.typed), c.end) << c.typed << " from " << c.start;
        EXPECT_EQ(m.state.menu_end_key, 0x0D);
        EXPECT_EQ(error_tones(), c.tones) << c.typed;
        EXPECT_EQ(attr(item_row(c.end), 6), bar_attr);
        if (c.start != c.end) {
            EXPECT_EQ(attr(item_row(c.start), 7), item_attr);
        }
    }
}

TEST_F(Menus, LettersMoveAndChoose) {
    struct Case {
        int select_on_letter;
        int start;
        const char* typed;
        int end;
        KeyCode last;
        int tones;
    };
    const Case cases[] = {
        {1, 0, "e", 5, 'E', 0},          // moves and chooses in one key
        {0, 0, "e<Enter>", 5, 0x0D, 0},  // only moves; Enter chooses
        {0, 5, "e<Enter>", 5, 0x0D, 2},  // the current item's own letter: two tones
        {1, 0, "z<Enter>", 0, 0x0D, 1},  // no item has it
        {1, 5, "E", 5, 'E', 0},          // the current item's letter chooses it
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        ASSERT_NE(win_buffer_init(&screen, 4096), 0);
        opened = 0;
        items(ten);
        m.select_on_letter = static_cast<std::int16_t>(c.select_on_letter);
        m.current = static_cast<std::int16_t>(c.start);
        EXPECT_EQ(run(c.typed), c.end) << c.typed;
        EXPECT_EQ(m.state.menu_end_key, c.last) << c.typed;
        EXPECT_EQ(error_tones(), c.tones) << c.typed;
        EXPECT_EQ(menu_item_is(" echo ", &m), c.end == 5 ? 1 : 0);
    }
}

// How a run ended is the menu's own: the reader's last key is only the last
// key read (the letter as typed, a key read after the menu), and a second
// menu's run leaves the first one's end as it was.
TEST_F(Menus, HowARunEndedIsKeptInTheMenuNotInTheLastKey) {
    items(ten);
    m.select_on_letter = 1;
    EXPECT_EQ(run("e"), 5);
    EXPECT_EQ(m.state.menu_end_key, 'E');
    EXPECT_EQ(screen.keys.last_key, 0x1265) << "the key as the keyboard gave it";
    EXPECT_EQ(menu_item_is("Echo", &m), 1);

    MenuDesc other = m;
    other.col = 40;
    other.current = 0;
    keys("<Esc>");
    ASSERT_EQ(menu_open(&screen, &other), 1);
    menu_run(&screen, &other);
    EXPECT_EQ(other.state.menu_end_key, 0x1B);
    EXPECT_EQ(m.state.menu_end_key, 'E');
    EXPECT_EQ(menu_item_is("Echo", &m), 1) << "still the first menu's choice";

    keys("<F3>");
    EXPECT_EQ(key_read(&screen), 0x3D00);
    EXPECT_EQ(screen.keys.last_key, 0x3D00);
    EXPECT_EQ(m.state.menu_end_key, 'E');
    EXPECT_EQ(other.state.menu_end_key, 0x1B);
}

// Three items share the letter A. Starting at 0, the same key goes to 2, then to 3, and then wraps
// to 0; a search from the top of the list would not get past the first match.
TEST_F(Menus, LetterSearchStartsAfterTheCurrentItem) {
    items({"Add", "Back", "Again", "Apply"});
    m.select_on_letter = 0;
    EXPECT_EQ(run("a<Enter>"), 2);
    EXPECT_EQ(run("a<Enter>"), 3);
    EXPECT_EQ(run("a<Enter>"), 0);
    EXPECT_STREQ(m.letters, "ABAA");
}

TEST_F(Menus, FunctionKeyMaskEscapeAndAltLetters) {
    items({"One", "Two"});
    m.fkey_mask = 0x39D;  // F1 F3 F4 F5 F8 F9 F10
    m.alt_letters = "X";
    for (int n = 1; n <= 10; ++n) {
        pc::sim::tones_clear();
        KeyCode f = static_cast<KeyCode>((0x3A + n) << 8);
        pc::sim::keyboard_feed(f);
        keys("<Enter>");
        if (!opened) opened = menu_open(&screen, &m);
        menu_run(&screen, &m);
        bool ends = (0x39D >> (n - 1)) & 1;
        EXPECT_EQ(m.state.menu_end_key, ends ? f : 0x0D) << "F" << n;
        EXPECT_EQ(error_tones(), ends ? 0 : 1) << "F" << n;
        if (ends) menu_run(&screen, &m);  // uses up the Enter
    }
    pc::sim::tones_clear();
    run("<Alt-Q><Alt-X>");
    EXPECT_EQ(m.state.menu_end_key, 0x2D00);
    EXPECT_EQ(m.state.menu_exit_by_command, 1);
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(menu_item_is("One", &m), 0) << "not a choice";
    m.escape_ok = 0;
    run("<Esc><Enter>");
    EXPECT_EQ(m.state.menu_end_key, 0x0D);
    EXPECT_EQ(error_tones(), 2);
    m.escape_ok = 1;
    run("<Esc>");
    EXPECT_EQ(m.state.menu_end_key, 0x1B);
    m.sideways_exit = 1;
    run("<Right>");
    EXPECT_EQ(m.state.menu_end_key, key_right);
    EXPECT_EQ(m.state.menu_exit_by_command, 1);
}

TEST_F(Menus, DrawingLettersBarSeparatorsAndDescriptions) {
    items({" About Today ", "", "Bye"});
    m.items[2].desc = "desc";
    m.items[2].desc_col = 6;
    m.items[2].desc_width = 5;
    m.title = "Menu";
    // Draws the menu and returns without waiting for a key, so an empty key string is enough.
    m.display_only = 1;
    m.current = 0;
    run("");
    // The longest text, 13 characters with its blanks, sets the width; the description of item 2
    // ends earlier, at 6 + 5 = 11.
    EXPECT_EQ(m.width, 13);
    EXPECT_EQ(cells(item_row(0), 6, 13), " About Today ");
    for (int i = 0; i < 13; ++i) EXPECT_EQ(attr(item_row(0), 6 + i), bar_attr);
    EXPECT_EQ(attr(item_row(0), 6 + 13), 0x1F) << "the frame";
    // The separator spans the 13 inner cells and both frame columns, 15 in all, and ends in
    // junctions that join the frame.
    EXPECT_EQ(cells(item_row(1), 5, 15), "\xC3" + std::string(13, '\xC4') + "\xB4");
    EXPECT_EQ(cells(item_row(2), 6, 13), "Bye   desc   ");
    EXPECT_EQ(attr(item_row(2), 6), letter_attr);
    EXPECT_EQ(attr(item_row(2), 7), item_attr);
    EXPECT_EQ(attr(item_row(2), 12), 0x13);
    EXPECT_EQ(cells(2, 5 + (13 - 4) / 2, 4), "Menu");
    // The bar leaves item 0 for item 2: the initial letter gets its colour back.
    m.display_only = 0;
    run("<Down><Enter>");
    // The text of item 0 begins with a blank, so its initial letter stands in column 7, not 6.
    EXPECT_EQ(attr(item_row(0), 7), letter_attr);
    EXPECT_EQ(attr(item_row(0), 8), item_attr);
    EXPECT_EQ(attr(item_row(2), 6), bar_attr);
}

TEST_F(Menus, UnframedSeparatorShowsNothing) {
    items({"Yes", "", "No"});
    m.frame_style = 0;
    m.display_only = 1;
    // Dots everywhere make it visible which cells the menu cleared.
    fill_screen('.', 0x07);
    run("");
    // Without a frame the items start on m.row itself: the separator is on row 3 and "No" on row
    // 4, one row higher than item_row would give.
    EXPECT_EQ(cells(3, 5, 3), "   ") << "cleared by menu_open, nothing drawn";
    EXPECT_EQ(cells(4, 5, 2), "No");
}

TEST_F(Menus, OpenSizesWithDescriptions) {
    items({"01234567890123456789", "012345678901"});
    m.items[0].desc_col = 22;
    m.items[0].desc_width = 14;
    ASSERT_EQ(menu_open(&screen, &m), 1);
    EXPECT_EQ(m.width, 37);
    EXPECT_EQ(m.longest, 20);
    EXPECT_EQ(screen.saves.top - screen.saves.base, 2 + 4 * 39 * 2 + 8);
}

TEST_F(Menus, HelpLinesShownAndErasedUnlessKept) {
    items({"One", "Two"});
    m.help_row = 20;
    m.help_col = 2;
    m.help_count = 2;
    m.help[0] = "Help one";
    m.help[1] = "Longer help";
    // Keys that leave the help lines standing when they end the menu. Escape is listed, so the
    // lines stay; F1 is not, so the next run erases them.
    const KeyCode keep[] = {0x1B};
    m.keep_help = keep;
    m.keep_help_count = 1;
    run("<Esc>");
    EXPECT_EQ(cells(21, 2, 11), "Longer help");
    m.fkey_mask = 1;
    run("<F1>");
    EXPECT_EQ(cells(20, 2, 11), std::string(11, ' '));
    EXPECT_EQ(cells(21, 2, 11), std::string(11, ' '));
    // Column 12 lies past the 8 characters of "Help one" but within the 11 of the longer line: the
    // erased area is as wide as the longest line.
    EXPECT_EQ(attr(20, 12), help_attr);
    // These two fields belong to the item and apply when it is chosen: the bar is taken off again,
    // and the help lines stay although the key is not in keep_help.
    m.items[1].unhighlight_chosen = 1;
    m.items[1].erase_help_chosen = 0;
    run("t");
    EXPECT_EQ(cells(20, 2, 8), "Help one");
    EXPECT_EQ(attr(item_row(1), 6), letter_attr) << "bar removed when chosen";
}

TEST_F(Menus, HorizontalBarAndStep) {
    items({"File", "", "Edit", "View"});
    m.horizontal = 1;
    m.bar_width = 30;
    m.items[0].bar_col = 1;
    m.items[1].bar_col = 6;
    m.items[2].bar_col = 8;
    m.items[3].bar_col = 14;
    m.items[3].opens_pulldown = 1;
    EXPECT_EQ(run("<Right><Enter>"), 2);
    EXPECT_EQ(cells(2, 5 + 1 + 6, 1), "\xC2");
    EXPECT_EQ(cells(3, 5 + 1 + 6, 1), "\xB3");
    EXPECT_EQ(cells(4, 5 + 1 + 6, 1), "\xC1");
    EXPECT_EQ(attr(3, 5 + 1 + 8), bar_attr);
    EXPECT_EQ(run("<Down><Left><Left><Enter>"), 3);
    EXPECT_EQ(error_tones(), 1) << "Down is no move in a bar";
    m.state.menu_end_key = key_right;
    m.state.menu_exit_by_command = 1;
    EXPECT_EQ(menu_step(&m), 0);
    EXPECT_EQ(m.state.menu_exit_by_command, 0);
    EXPECT_EQ(m.state.menu_end_key, 0x0D);
    m.state.menu_end_key = 0x1200;  // Alt-E
    m.state.menu_exit_by_command = 1;
    EXPECT_EQ(menu_step(&m), 2);
    m.state.menu_end_key = 0x2F00;  // Alt-V
    m.state.menu_exit_by_command = 1;
    EXPECT_EQ(menu_step(&m), 3);
    EXPECT_EQ(m.state.menu_exit_by_command, 1) << "item 3 opens a pull-down";
}

TEST_F(Menus, TopRuleJunctions) {
    struct Case {
        int rule, style, junction, fill;
    };
    const Case cases[] = {
        {1, 1, 0xC2, 0xC4}, {1, 2, 0xD2, 0xC4}, {2, 1, 0xD1, 0xCD}, {2, 2, 0xCB, 0xCD}};
    for (const Case& c : cases) {
        m.top_rule = static_cast<std::int16_t>(c.rule);
        m.frame_style = static_cast<std::int16_t>(c.style);
        m.title = "Hidden";
        items({"Item"});
        m.display_only = 1;
        opened = 0;
        run("");
        EXPECT_EQ(static_cast<unsigned char>(cells(2, 5, 1)[0]), c.junction);
        EXPECT_EQ(static_cast<unsigned char>(cells(2, 5 + m.width + 1, 1)[0]), c.junction);
        EXPECT_EQ(static_cast<unsigned char>(cells(2, 6, 1)[0]), c.fill) << "no title shown";
        win_restore_rect(&screen);
    }
}

TEST_F(Menus, MonochromeDefaults) {
    pc::sim::video_set_mono(true);
    menu_init(&m, 1, 1);
    EXPECT_EQ(m.item_attr, 7);
    EXPECT_EQ(m.letter_attr, 15);
    EXPECT_EQ(m.bar_attr, 0x70);
    EXPECT_EQ(m.desc_attr, 7);
    EXPECT_EQ(m.items[0].erase_help_chosen, 1);
    WindowDesc w{};
    win_init(&screen, &w, 1);
    EXPECT_EQ(w.field_attr, 0x70);
    EXPECT_EQ(screen.windows.win_err_text_attr, 0x70);
}

}  // namespace
