/*
 * Drives the video primitives against a simulated PC text screen and reads the result back as
 * characters, attributes and cursor position. A typical check places the cursor or fills a
 * background, calls one primitive, then looks at the cells it should have changed and at a
 * neighbour it should not. Table-driven tests reset the machine before every case, so a case
 * starts from blank cells with attribute 0x07. Cursor positions are compared in packed form, row *
 * 256 + column. The list and ring helpers at the end need no screen.
 */
#include "toolkit/screen/video.h"

#include <cstring>
#include <vector>

#include "toolkit/screen/tests/video_fixture.h"

namespace {

using Video = SimScreen;

TEST_F(Video, WriteTextStoresCellsAndMovesTheCursorAfterThem) {
    struct Case {
        int row, col;
        const char* text;
        int attr;
        int end_row, end_col;
    };
    const Case cases[] = {
        {3, 10, "", 0x1F, 3, 10},  // nothing written, cursor stays
        {3, 10, "Hello", 0x1F, 3, 15},
        {4, 75, "0123456789", 0x2E, 5, 5},  // 5 on the row, 5 on the next
        {0, 0, "plain", 0, 0, 5},           // attribute 0 keeps the screen's
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        cursor_set(c.row, c.col);
        write_text(c.text, c.attr);
        EXPECT_EQ(cursor_get(), c.end_row * 256 + c.end_col) << c.text;
        int n = static_cast<int>(std::strlen(c.text));
        for (int i = 0; i < n; ++i) {
            // A linear cell number makes the check follow the text across the row end: from (4,
            // 75) the character with i = 5 is cell 400, which is row 5, column 0.
            int cell = c.row * 80 + c.col + i;
            EXPECT_EQ(cells(cell / 80, cell % 80, 1)[0], c.text[i]);
            EXPECT_EQ(attr(cell / 80, cell % 80), c.attr ? c.attr : 0x07);
        }
        int after = c.row * 80 + c.col + n;
        EXPECT_EQ(attr(after / 80, after % 80), 0x07) << "the cell after the text is untouched";
    }
}

TEST_F(Video, WriteTextStopsAtTheEndOfThePage) {
    cursor_set(24, 78);
    write_text("abcd", 0x4F);
    EXPECT_EQ(cells(24, 78, 2), "ab");
    // The 25 x 80 visible cells take 4000 bytes, so byte 4000 is where 'c' would land if writing
    // went on past (24, 79).
    EXPECT_EQ(pc::sim::video().memory[4000], ' ') << "the next page's bytes stay";
}

TEST_F(Video, WriteMarkupSpans) {
    struct Case {
        const char* text;
        const char* shown;
        std::vector<int> attrs;  // per shown character
    };
    // In the nested case the inner { saves 5, so the first } returns to 5 and the second } returns
    // to 5 again; that is why 'd' has 5 and not the starting 31.
    const Case cases[] = {
        {"{30:F1} = Help", "F1 = Help", {30, 30, 31, 31, 31, 31, 31, 31, 31}},
        {"a{0:bc}d", "abcd", {31, 7, 7, 31}},  // span 0 keeps the screen's attribute
        {"{16:x}{47:y}z", "xyz", {16, 47, 31}},
        {"{5:a{6:b}c}d", "abcd", {5, 6, 5, 5}},  // no nesting: } restores the last saved
        {"ab{12", "ab", {31, 31}},               // no ':' ends the text
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        cursor_set(2, 4);
        write_markup(c.text, 31);
        int n = static_cast<int>(std::strlen(c.shown));
        EXPECT_EQ(cells(2, 4, n), c.shown) << c.text;
        // Only shown characters move the cursor. The first case has 14 source characters but shows
        // 9, so the cursor ends at column 4 + 9 = 13.
        EXPECT_EQ(cursor_get(), 2 * 256 + 4 + n) << c.text;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(attr(2, 4 + i), c.attrs[static_cast<size_t>(i)]) << c.text << " " << i;
    }
    pc::sim::reset();
    cursor_set(0, 0);
    write_markup("{30:F1} = Help screens", 31);
    // On row 0 the packed cursor is simply the column, here the 17 characters of "F1 = Help
    // screens".
    EXPECT_EQ(cursor_get(), 17);
}

TEST_F(Video, DrawBoxStyles) {
    struct Case {
        int style;
        int top, left, bottom, right;
        const char* top_row;
        const char* mid_row;
        const char* bottom_row;
    };
    const Case cases[] = {
        {1, 1, 1, 3, 4, "\xDA\xC4\xC4\xBF", "\xB3..\xB3", "\xC0\xC4\xC4\xD9"},
        {2, 1, 1, 3, 4, "\xC9\xCD\xCD\xBB", "\xBA..\xBA", "\xC8\xCD\xCD\xBC"},
        {'*', 1, 1, 3, 4, "****", "*..*", "****"},
        {0, 1, 1, 3, 4, "    ", " .. ", "    "},                // character 0, shown blank
        {1, 1, 1, 1, 4, "\xC0\xC4\xC4\xD9", nullptr, nullptr},  // one row: bottom corners win
        {1, 1, 1, 3, 2, "\xDA\xBF", "\xB3\xB3", "\xC0\xD9"},    // no horizontal fill cells
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        // The dots make untouched cells visible, both inside the frame and in the column just
        // right of it.
        fill_rect(0, 0, 5, 10, '.', 0x07);
        draw_box(c.top, c.left, c.bottom, c.right, c.style, 0x1E);
        int w = c.right - c.left + 1;
        EXPECT_EQ(cells(c.top, c.left, w), c.top_row) << c.style;
        // A null row marks one that a single-row box does not have.
        if (c.mid_row) {
            EXPECT_EQ(cells(c.top + 1, c.left, w), c.mid_row) << c.style;
        }
        if (c.bottom_row) {
            EXPECT_EQ(cells(c.bottom, c.left, w), c.bottom_row) << c.style;
        }
        EXPECT_EQ(attr(c.top, c.left), 0x1E);
        // An interior cell exists only with at least three rows and three columns; the box over
        // columns 1 to 2 has w = 2 and is skipped here.
        if (c.bottom > c.top + 1 && w > 2) {
            EXPECT_EQ(attr(c.top + 1, c.left + 1), 0x07);
        }
        EXPECT_EQ(cells(c.top, c.right + 1, 1), ".");
    }
    pc::sim::reset();
    draw_box_plain(0, 0, 2, 2, 1);
    EXPECT_EQ(attr(0, 0), 0x07);
}

TEST_F(Video, FillsAndAttributeRuns) {
    fill_rect(2, 3, 4, 6, 'x', 0x1F);
    // The plain fill changes characters only, so the inner cells turn to 'y' yet keep the 0x1F of
    // the first fill.
    fill_rect_plain(3, 4, 3, 5, 'y');
    EXPECT_EQ(cursor_get(), 3 * 256 + 4);  // (top, left) of the last fill
    EXPECT_EQ(cells(3, 2, 6), " xyyx ");
    EXPECT_EQ(attr(3, 4), 0x1F);
    EXPECT_EQ(attr(1, 3), 0x07);
    // Four cells from (2, 78) are columns 78 and 79 of row 2, then columns 0 and 1 of row 3;
    // column 2 must stay 0x07.
    set_attr_run(0x70, 2, 78, 4);  // runs on into the next row
    EXPECT_EQ(attr(2, 79), 0x70);
    EXPECT_EQ(attr(3, 1), 0x70);
    EXPECT_EQ(attr(3, 2), 0x07);
    clear_row(3, 0x30);
    EXPECT_EQ(row(3), std::string(80, ' '));
    EXPECT_EQ(attr(3, 40), 0x30);
    clear_screen(0x17);
    std::string blank_screen;
    for (int i = 0; i < 25; ++i) blank_screen += std::string(80, ' ') + "\n";
    EXPECT_EQ(pc::sim::screen_text(), blank_screen);
    EXPECT_EQ(attr(24, 79), 0x17);
    EXPECT_EQ(read_attr(24, 79), 0x17);
    fill_screen_plain('#');
    EXPECT_EQ(attr(0, 0), 0x17);
    set_attr_run(0x8F, 0, 0, 1);
    // 0x8F is 143 unsigned, and 143 - 256 = -113. Callers comparing with attributes of 0x80 and
    // above must allow for the sign; 0x17 reads the same either way.
    EXPECT_EQ(read_attr(0, 0), -113);  // sign-extended
}

TEST_F(Video, ClearEolNeverScrolls) {
    fill_screen('x', 0x07);
    cursor_set(24, 79);
    clear_eol();
    // The 'x' at column 78 also guards against scrolling, because a scroll would bring in a blank
    // bottom row.
    EXPECT_EQ(cells(24, 78, 2), "x ");
    EXPECT_EQ(cells(23, 0, 1), "x") << "no scroll";
    EXPECT_EQ(cursor_get(), 24 * 256 + 79);
    cursor_set(24, 10);
    clear_eol();
    EXPECT_EQ(row(24), std::string(10, 'x') + std::string(70, ' '));
    EXPECT_EQ(cells(0, 0, 1), "x");
    EXPECT_EQ(cursor_get(), 24 * 256 + 10);
    clear_line(5);
    EXPECT_EQ(row(5), std::string(80, ' '));
    EXPECT_EQ(cursor_get(), 5 * 256);
}

TEST_F(Video, TeletypeAndCentring) {
    cursor_set(24, 0);
    write_text("bottom", 0x1E);
    cursor_set(24, 6);
    // The order of \r and \n matters: the return puts the cursor on column 0, whose attribute is
    // 0x1E, before the line feed scrolls. At column 7 it would stand on a cell still holding 0x07.
    tty_string("!\r\n");
    EXPECT_EQ(cells(23, 0, 7), "bottom!") << "scrolled up one row";
    EXPECT_EQ(attr(24, 0), 0x1E) << "the new row takes the attribute under the cursor";
    EXPECT_EQ(cursor_get(), 24 * 256);
    tty_center("abcd", 10);
    // The start column is (80 - 4) / 2 = 38.
    EXPECT_EQ(cells(10, 38, 4), "abcd");
    // Ninety characters would centre at column -5, so this case checks that an over-long string
    // still shows from column 0.
    std::string wide(90, 'w');
    tty_center(wide.c_str(), 2);
    EXPECT_EQ(cells(2, 0, 1), "w");
    write_center_plain("xy", 12);
    EXPECT_EQ(cells(12, 39, 2), "xy");
    cursor_set(7, 5);
    put_char('Q');
    EXPECT_EQ(cells(7, 5, 1), "Q");
    // Unlike the teletype calls, put_char leaves the cursor where it was.
    EXPECT_EQ(cursor_get(), 7 * 256 + 5);
    tty_char(7);
    EXPECT_EQ(pc::sim::video_bells(), 1);
}

TEST_F(Video, ModesPagesAndCursorShapes) {
    EXPECT_EQ(display_is_mono(), 0);
    EXPECT_EQ(display_text_mode(), 0);
    EXPECT_EQ(screen_address().segment, 0xB800);
    EXPECT_EQ(screen_address_page(2).offset, 2 * 4096);
    cursor_show(1);
    EXPECT_EQ(pc::sim::video().shape_start * 256 + pc::sim::video().shape_end, 0x0607);
    cursor_show(0);
    EXPECT_EQ(pc::sim::video().shape_start, 0x20);
    display_select_page(1);
    // The return value is the active page, not the mode, hence 1 right after page 1 is selected.
    EXPECT_EQ(display_get_mode(), 1);
    write_text("p1", 0x07);
    EXPECT_EQ(pc::sim::screen_row(0, 1).substr(0, 2), "p1");
    EXPECT_EQ(pc::sim::screen_row(0, 0).substr(0, 2), "  ");
    display_set_mode(1);
    EXPECT_EQ(display_columns(), 40);
    // With 40 columns a page needs 40 * 25 * 2 = 2000 bytes, so pages lie 2048 bytes apart instead
    // of 4096.
    EXPECT_EQ(screen_address_page(1).offset, 2048);

    pc::sim::video_set_mono(true);
    EXPECT_EQ(display_is_mono(), 1);
    EXPECT_EQ(display_mode(), 7);
    EXPECT_EQ(screen_address().segment, 0xB000);
    cursor_show(1);
    EXPECT_EQ(pc::sim::video().shape_start * 256 + pc::sim::video().shape_end, 0x0B0C);
    // Asking for colour mode 3 on a monochrome display must leave it in mode 7.
    display_set_mode(3);
    EXPECT_EQ(display_text_mode(), 1);
    EXPECT_EQ(display_mode(), 7);
}

TEST_F(Video, ScreenSaveAndRestoreCopyTheFirst4096Bytes) {
    std::vector<unsigned char> saved(4096);
    cursor_set(3, 3);
    write_text("kept", 0x4E);
    screen_save(saved.data());
    // Clearing in between ensures that both the text and the 0x4E attribute can only come back
    // from the buffer.
    clear_screen(0x07);
    screen_restore(saved.data());
    EXPECT_EQ(cells(3, 3, 4), "kept");
    EXPECT_EQ(attr(3, 3), 0x4E);
}

TEST(VideoLists, LongestStringAndRing) {
    StringList l{3, {"ab", "abcde", ""}};
    EXPECT_EQ(longest_string(&l), 5);
    Ring r{3, {10, 20, 30}, 0};
    EXPECT_EQ(ring_current(&r), 10);
    // ring_next advances before it reads, so the first call gives the second value; from the last
    // index it wraps to 0.
    EXPECT_EQ(ring_next(&r), 20);
    EXPECT_EQ(ring_next(&r), 30);
    EXPECT_EQ(ring_next(&r), 10);
}

}  // namespace
