// The welcome window on a terminal: the demonstration's text as it always
// was, and in a run from the keyboard (-i) a text of its own about that run,
// in the same window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quenvar/app/tests/tmux_converter.h"
#include "tests/support/run.h"
#include "tests/support/tmux_pane.h"

namespace {

using quenvar_terminal::Converter;
using testsupport::TmuxPane;

const char* const demo_welcome[] = {
    "Welcome to the self-demo version of Quenvar.",
    "This software was developed to facilitate conversion",
    "between dates in the Mayan and the Western calendars.",
    "It handles dates in the Mayan long count system and in",
    "the calendar round system (tzolkin dates and haab dates),",
    "and allows you to specify the correlation number and the",
    "year-bearer system used when converting dates.  You may",
    "end the demo at any time by pressing the Escape key.",
    "To proceed with the demo press any other key ...",
};

// Character (not byte) position of at in a line of UTF-8.
int column_of(const std::string& line, size_t at) {
    int col = 0;
    for (size_t i = 0; i < at && i < line.size(); ++i) col += (line[i] & 0xC0) != 0x80;
    return col;
}

struct Place {
    int row = -1, col = -1;
};

Place place_of(const std::string& screen, const std::string& text) {
    for (int r = 0; r < 25; ++r) {
        std::string line = TmuxPane::line(screen, r);
        size_t at = line.find(text);
        if (at != std::string::npos) return {r, column_of(line, at)};
    }
    return {};
}

// The columns of the line-drawing characters (U+2500..U+257F) of every row:
// the frames of the main screen and of the windows on it.
std::vector<std::vector<int>> frames(const std::string& screen) {
    std::vector<std::vector<int>> out(25);
    for (int r = 0; r < 25; ++r) {
        std::string line = TmuxPane::line(screen, r);
        int col = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if ((c & 0xC0) == 0x80) continue;
            if (c == 0xE2 && i + 1 < line.size() &&
                (static_cast<unsigned char>(line[i + 1]) == 0x94 ||
                 static_cast<unsigned char>(line[i + 1]) == 0x95))
                out[r].push_back(col);
            ++col;
        }
    }
    return out;
}

TEST(TerminalWelcome, TheKeyboardRunSaysWhatItIsInTheDemonstrationsWindow) {
    if (TmuxPane::tmux_path().empty()) GTEST_SKIP() << "tmux is not installed";

    // The demonstration's welcome, line for line under each other.
    Converter demo;
    ASSERT_TRUE(demo.start("TERM=xterm-256color"));
    std::string demo_screen = demo.wait_for(demo_welcome[8]);
    Place first = place_of(demo_screen, demo_welcome[0]);
    ASSERT_GE(first.row, 0) << demo_screen;
    for (int i = 0; i < 9; ++i) {
        Place p = place_of(demo_screen, demo_welcome[i]);
        EXPECT_EQ(p.row, first.row + i) << demo_welcome[i] << "\n" << demo_screen;
        EXPECT_EQ(p.col, first.col) << demo_welcome[i] << "\n" << demo_screen;
    }
    demo.leave_from_welcome();

    // The run from the keyboard: the same window, its own words.
    Converter keyboard;
    ASSERT_TRUE(keyboard.start("TERM=xterm-256color", 80, 25, "xterm-256color", "-i"));
    const std::string before = testsupport::read_file(keyboard.program);
    // The window comes at start, over the main screen, before the menu
    // takes a key.
    std::string screen = keyboard.wait_for("To proceed press any other key ...");
    EXPECT_NE(screen.find(quenvar_terminal::main_screen), std::string::npos) << screen;
    EXPECT_EQ(screen.find("demo"), std::string::npos) << screen;
    Place own = place_of(screen, "Welcome to Quenvar, converting the dates you type.");
    EXPECT_EQ(own.row, first.row) << screen;
    EXPECT_EQ(own.col, first.col) << screen;
    // How to leave: an empty line ends a screen, Escape ends the run.
    Place empty = place_of(screen, "An empty");
    Place escape = place_of(screen, "Escape at the menu");
    EXPECT_GT(empty.row, first.row) << screen;
    EXPECT_GT(escape.row, first.row) << screen;
    EXPECT_LE(escape.row, first.row + 8) << screen;
    EXPECT_EQ(frames(screen), frames(demo_screen)) << "frames differ:\n"
                                                   << screen << "\nagainst\n"
                                                   << demo_screen;

    // Escape there ends the run, as the window says, through the exit
    // windows; the program file is left as it was.
    keyboard.pane.keys({"Escape"});
    keyboard.wait_for(quenvar_terminal::exit_window);
    keyboard.pane.keys({"Space"});
    keyboard.wait_for("The results of calculations");
    keyboard.pane.keys({"Space"});
    keyboard.wait_for_end(0);
    EXPECT_TRUE(testsupport::read_file(keyboard.program) == before) << "the program file changed";
}

}  // namespace
