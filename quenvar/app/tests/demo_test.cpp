// The stored demonstration and recording, run on the simulated machine.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/sim/printer_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/demo_script.h"
#include "quenvar/app/settings_block.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/keys.h"

namespace quenvar {
namespace {

// The simulated machine with a viewer who only presses keys when asked:
// no key waits while a scripted key is due, and every real key read is
// preceded by a picture of the screen.
pc::Machine viewer_machine;
pc::KeyboardOps viewer_keyboard;
std::vector<std::string> pictures;
std::vector<std::string> colours;  // the attributes of each picture

int viewer_read(const pc::Machine*) {
    pictures.push_back(pc::sim::screen_text());
    colours.push_back(pc::sim::screen_attrs());
    return pc::sim_machine()->keyboard->read(pc::sim_machine());
}
int viewer_peek(const pc::Machine*) {
    return -1;
}

class QuenvarDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        pc::sim::clock_set(1991, 1, 1, 12);
        saved = settings_block;
        viewer_machine = *pc::sim_machine();
        viewer_keyboard = *viewer_machine.keyboard;
        viewer_keyboard.read = viewer_read;
        viewer_keyboard.peek = viewer_peek;
        viewer_machine.keyboard = &viewer_keyboard;
        pc::machine_use(&viewer_machine);
        pictures.clear();
        colours.clear();
    }
    void TearDown() override {
        settings_block = saved;
        converter_state.screen.keys.key_recording = 0;
        converter_state.screen.keys.key_interactive = 0;
    }
    static int run(const char* word = nullptr) {
        char name[] = "quenvar";
        char arg[16] = "";
        if (word) std::snprintf(arg, sizeof arg, "%s", word);
        char* argv[] = {name, arg, nullptr};
        return converter_run(word ? 2 : 1, argv);
    }
    // Which picture first shows text, from picture from on; -1 when none.
    static int shown(const std::string& text, int from = 0) {
        for (int i = from; i < static_cast<int>(pictures.size()); ++i)
            if (pictures[i].find(text) != std::string::npos) return i;
        return -1;
    }
    SettingsBlock saved;
};

TEST(QuenvarScript, TheStoredScriptIsTheDemonstration) {
    constexpr ScriptBuilder s = demo_script();
    EXPECT_EQ(s.n, 217);
    EXPECT_EQ(s.keys[216], 0x011B);
    for (int i = 217; i < script_slots; ++i) ASSERT_EQ(s.keys[i], 0) << i;
    // Every key is what the keyboard gives for it.
    for (char c : std::string("0123456789./+- jgLWTpyAHUKNIsmileythompson"))
        EXPECT_EQ(key_of_char(c), pc::key_code_for_char(static_cast<unsigned char>(c))) << c;
    // The block holds it behind the marker and the reserved word.
    const unsigned char marker[12] = {0xC7, 0xC8, 'Q', 'u', 'e',  'n',
                                      '*',  'v',  'a', 'r', 0xD9, 0xBE};
    EXPECT_EQ(std::memcmp(settings_block.marker, marker, 12), 0);
    EXPECT_EQ(settings_block.reserved, 0);
    EXPECT_EQ(std::memcmp(settings_block.keys, s.keys.data(), sizeof settings_block.keys), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&settings_block) % 4096, 0u);
}

TEST_F(QuenvarDemo, ReplayWalksThroughEveryScreenToTheExit) {
    // 22 keys of the viewer: the welcome, six explanations and six return
    // prompts, the reference prompt and pages, four settings explanations,
    // the two exit windows.
    for (int i = 0; i < 22; ++i) pc::sim::keyboard_feed(0x3920);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(pictures.size(), 22u);
    EXPECT_EQ(pc::sim::keyboard_pending(), 0);
    EXPECT_EQ(converter_state.screen.keys.key_script_pos - settings_block.keys, 217);

    const char* order[] = {
        "Welcome to the self-demo version of Quenvar.",
        "\"About today\" gives the Mayan long count date,",
        "Today's date is 1 Jan 1991 in the Gregorian calendar.",
        "\"Date sequence\" allows you to specify a date",
        " 9 Chicchan    13 Cumku       00.00.00.00.05",  // three more rows after a key
        " 1 Jan 1000",
        "\"Long count\" allows you to specify a Mayan long count date",
        "L.c. = 10.11.5.0.7",
        "\"Western date\" takes a Julian date or a Gregorian date",
        "L.c. = 13.0.0.0.0",
        "\"Tzolkin/haab\" takes a tzolkin/haab date",
        "Dates in current era within range 1 Jan 1000 through 31 Dec 1500 (Gregorian)",
        "\"Pictun arithmetic\" allows you to perform addition and",
        "     = 1,837,725,104 days",
        "Press a key to see the reference screens ...",
        " Tzolkin days   Haab months",
        " Year bearers            Month base       Name",
        "The default correlation number is the Thompson correlation.",
        "Now we change it back again (press a key) ...",
        "This software supports the three different year-bearer systems",
        "The Mayans sometimes started their haab months with day 0",
        "Press a key ...",
        "The results of calculations which are displayed on the output screen",
    };
    int at = 0;
    for (const char* text : order) {
        int found = shown(text, at);
        ASSERT_GE(found, 0) << text;
        at = found;
    }
    // Each conversion screen ended with the prompt back to the menu.
    int prompts = 0;
    for (const std::string& p : pictures)
        if (p.find(" Press a key to return to the main menu ...") != std::string::npos) ++prompts;
    EXPECT_EQ(prompts, 6);
    // The settings the script chose: Thompson again, Kan year bearers,
    // month base 1: the Mayapan system.
    EXPECT_EQ(converter_settings.correlation_number, 584283);
    EXPECT_STREQ(system_short_name(), "Mayapan");
    EXPECT_EQ(pc::sim::screen_row(0), std::string(80, ' '));  // cleared at the end
}

TEST_F(QuenvarDemo, RecordingStoresOnlyTheKeysThatDriveTheProgram) {
    // Enter at the first menu (stored), a key for the welcome (not stored),
    // Down and F10 (stored), two keys for the exit windows.
    pc::sim::keyboard_feed_keys("<Enter>x<Down><F10>yz");
    EXPECT_EQ(run("QuillPen"), 0);
    EXPECT_EQ(converter_state.screen.keys.key_script_pos - settings_block.keys, 3);
    EXPECT_EQ(settings_block.keys[0], 0x1C0D);
    EXPECT_EQ(settings_block.keys[1], 0x5000);
    EXPECT_EQ(settings_block.keys[2], 0x4400);
    EXPECT_EQ(settings_block.keys[3], saved.keys[3]);  // slots beyond keep what they held
    // No program file holds the block here: nothing is written or claimed.
    EXPECT_EQ(converter_state.block_offset, -1);
    EXPECT_EQ(pc::sim::screen_row(1), std::string(80, ' '));

    // The next plain run replays the three keys: the viewer only answers the
    // welcome and the exit windows.
    pictures.clear();
    pc::sim::keyboard_feed_keys("abc");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_GE(shown("Welcome to the self-demo version of Quenvar."), 0);
    EXPECT_EQ(converter_state.screen.keys.key_script_pos - settings_block.keys, 3);
}

// The simulated program file C:\PROGRAM.EXE with the block one 4096-byte
// block into it, the way the build places it in the real executable.
std::string plant_executable() {
    std::string file(4096, 'x');
    file.append(reinterpret_cast<const char*>(&settings_block), sizeof settings_block);
    file.append(1000, 'y');
    int h = pc::file_create("C:\\PROGRAM.EXE");
    EXPECT_GE(h, 0);
    pc::file_write(h, file.data(), static_cast<long long>(file.size()));
    pc::file_close(h);
    return file;
}

std::string read_executable() {
    std::string file(8192, 0);
    int h = pc::file_open("C:\\PROGRAM.EXE", pc::open_read);
    long long n = h >= 0 ? pc::file_read(h, file.data(), 8192) : 0;
    pc::file_close(h);
    file.resize(static_cast<size_t>(n > 0 ? n : 0));
    return file;
}

TEST_F(QuenvarDemo, RecordingBeyondTheAreaKeepsTheFirst400Keys) {
    std::string before = plant_executable();
    // Enter, the welcome, then 405 Downs and F10 at the menu.
    std::string keys = "<Enter> ";
    for (int i = 0; i < 405; ++i) keys += "<Down>";
    keys += "<F10>ab";
    pc::sim::keyboard_feed_keys(keys.c_str());
    ASSERT_EQ(run("quillpen"), 0);
    EXPECT_EQ(converter_state.screen.keys.key_script_pos - settings_block.keys, 400);
    EXPECT_EQ(pc::sim::screen_row(1).substr(0, 17), "Keystrokes saved.");
    EXPECT_EQ(pc::sim::screen_row(2).substr(0, 27), "The keystroke area is full:");
    // The file holds the new block where the old one was, nothing else moved.
    std::string after = read_executable();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 4096), before.substr(0, 4096));
    EXPECT_EQ(std::memcmp(after.data() + 4096, &settings_block, sizeof settings_block), 0);
    EXPECT_EQ(after.substr(4096 + 814), before.substr(4096 + 814));
    const unsigned char* slots = reinterpret_cast<const unsigned char*>(after.data()) + 4096 + 14;
    EXPECT_EQ(slots[0] | slots[1] << 8, 0x1C0D);
    EXPECT_EQ(slots[2] | slots[3] << 8, 0x5000);
}

TEST_F(QuenvarDemo, ABlockAtTheStartOfTheFileIsNotWritten) {
    std::string file(reinterpret_cast<const char*>(&settings_block), sizeof settings_block);
    int h = pc::file_create("C:\\PROGRAM.EXE");
    pc::file_write(h, file.data(), static_cast<long long>(file.size()));
    pc::file_close(h);
    pc::sim::keyboard_feed_keys("<Enter> <Esc>ab");
    ASSERT_EQ(run("quillpen"), 0);
    EXPECT_EQ(converter_state.block_offset, 0);
    EXPECT_EQ(read_executable(), file);
    EXPECT_EQ(pc::sim::screen_row(1), std::string(80, ' '));  // no "Keystrokes saved."
}

TEST_F(QuenvarDemo, FunctionKeysAtTheMainMenu) {
    // Recorded keys: Enter, then F4, F5, F9 and F10; the viewer answers the
    // welcome and the two exit windows.
    pc::sim::keyboard_feed_keys("<Enter> <F4><F5><F9><F3>q<F8><F10>  ");
    pictures.clear();
    ASSERT_EQ(run("quillpen"), 0);
    // The keys were read with the main screen shown, except the one after
    // F3, read over the output screen.
    ASSERT_EQ(pictures.size(), 11u);
    const std::string& before_f3 = pictures[5];
    for (const char* text : {"F5 = Turn printer off  F8", "F9 = Turn logfile off  F10",
                             "day/month/year", "QUENVAR.LOG"})
        EXPECT_NE(before_f3.find(text), std::string::npos) << text;
    EXPECT_EQ(pictures[6].find("Q U E N V A R"), std::string::npos);
    EXPECT_NE(pictures[7].find("Q U E N V A R"), std::string::npos);
    EXPECT_EQ(converter_settings.date_order, 'E');
}

TEST_F(QuenvarDemo, TheBottomLineKeepsItsColumnsInEveryState) {
    // Printer on, log on, printer off, log off: four states of the labels.
    pc::sim::keyboard_feed_keys("<Enter> <F5><F9><F5><F9><F10>  ");
    ASSERT_EQ(run("quillpen"), 0);
    std::vector<std::string> lines;
    for (const std::string& p : pictures) {
        std::string line = p.substr(23 * 81, 80);
        if (line.find("F10 = Exit") != std::string::npos &&
            (lines.empty() || lines.back() != line))
            lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 4u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        for (const char* label : {"F8 = ", "F9 = ", "F10 = "})
            EXPECT_EQ(line.find(label), lines[0].find(label)) << label;
        EXPECT_EQ(line.find("off F"), std::string::npos);
        EXPECT_EQ(line.find("on F"), std::string::npos);
    }
}

TEST_F(QuenvarDemo, SettingsDialoguesRefuseBadEntries) {
    // Recorded: F5 (printer on), then a name not in the table, a number too
    // large, Escape in the year-bearer menu, a month base of 7; then Smiley
    // and month base 1, which the printer is told of.
    pc::sim::keyboard_feed_keys(
        "<Enter> <F5><Up><Up><Up><Enter> thomp<Enter>x<Enter> 1000000<Enter>x"
        "<Down><Enter> <Esc><Down><Enter> 7<Enter>x"
        "<Up><Up><Enter> smiley<Enter><Down><Down><Enter> 1<Enter><F10>  ");
    ASSERT_EQ(run("quillpen"), 0);
    int not_found = shown("Name not found.");
    ASSERT_GE(not_found, 0);
    // The error window at row 10, column 31: its line one row and two
    // columns inside the frame.
    EXPECT_EQ(pictures[static_cast<size_t>(not_found)].substr(11 * 81 + 33, 15), "Name not found.");
    EXPECT_NE(pictures[static_cast<size_t>(not_found)].find("Enter correlation number (or name):"),
              std::string::npos);
    EXPECT_GE(shown("Invalid input.", not_found + 1), 0);
    EXPECT_GE(shown("  Kan, Muluc, Ix, Cauac  "), 0);  // the year-bearer menu
    EXPECT_GE(shown("Enter month base number (0/1):"), 0);
    // Only the two good entries changed anything, and the printer saw them.
    EXPECT_EQ(converter_settings.correlation_number, 482699);
    EXPECT_EQ(converter_settings.year_bearer_set, 2);
    EXPECT_EQ(converter_settings.month_base[0], '1');
    EXPECT_EQ(pc::sim::printer_output(),
              "Correlation = 482,699 (Smiley)\n\nMonth base number = 1\n\n");
}

// The attribute of a cell in picture i, from its hex rows.
int colour_at(size_t i, int row, int col) {
    return std::stoi(colours[i].substr(static_cast<size_t>(row * 161 + col * 2), 2), nullptr, 16);
}

TEST_F(QuenvarDemo, ColoursOfColourAndMonochromeDisplays) {
    struct Case {
        bool mono;
        int menu_item, message, product;
    };
    for (Case c : {Case{false, 0x1F, 0x5F, 0x1E}, Case{true, 0x07, 0x3F, 0x1E}}) {
        pc::sim::reset();
        pc::sim::video_set_mono(c.mono);
        pictures.clear();
        colours.clear();
        pc::sim::keyboard_feed_keys("<Enter> <F10>ab");
        ASSERT_EQ(run("quillpen"), 0);
        ASSERT_EQ(pictures.size(), 5u);
        EXPECT_EQ(colour_at(0, 20, 9), c.menu_item) << c.mono;  // the main screen's help line
        EXPECT_EQ(colour_at(0, 2, 33), c.product) << c.mono;    // Q U E N V A R
        EXPECT_EQ(colour_at(1, 7, 12), c.message) << c.mono;    // the welcome window
    }
}

TEST_F(QuenvarDemo, EscapeAtAScriptedKeyEndsAtOnce) {
    pc::machine_use(pc::sim_machine());
    pc::sim::keyboard_feed_keys("<Esc>");
    pictures.clear();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(converter_state.screen.keys.key_ended);
    // Back from the first key: no exit window, no further key waited for.
    EXPECT_LE(pictures.size(), 1u);
    EXPECT_EQ(pc::sim::screen_text().find("Press a key"), std::string::npos);
    EXPECT_EQ(pc::sim::screen_text().find("The results of calculations"), std::string::npos);
}

}  // namespace
}  // namespace quenvar
