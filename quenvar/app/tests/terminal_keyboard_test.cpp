// The converter from the keyboard (-i), the closing notes left on the
// terminal, on a pseudo-terminal as a user meets them.
#include "quenvar/app/tests/terminal_session.h"

namespace quenvar_terminal {
namespace {

// It must match the program's closing line letter for letter: two tests below check that it is
// absent, and with a stale text they would pass without testing anything.
const char hint[] = "Convert your own dates: quenvar -i.  Record a new demo: quenvar QUILLPEN.";

// What the terminal shows after the last time the screen was given back.
std::string after_screen(const std::string& out) {
    // The last occurrence is wanted, because the same words also appear in the exit window while
    // the screen is still up. Without them the result is empty, and a search for a wanted line
    // fails.
    size_t at = out.rfind("The results of calculations");
    return at == std::string::npos ? std::string() : out.substr(at);
}

// The steps that lead to the result of 9.9.16.0.0 on the Long count
// screen, then from there back to the menu and out through the exit
// windows.
std::vector<Step> with_long_count_result_left(std::vector<Step> steps) {
    steps.insert(steps.end(), {
                                  {"1,950,843", "\r"},
                                  {"Press a key to return to the main menu", " "},
                                  {"Press up- or down-arrow", "\x1b", 2},
                                  {"Press a key ...", " "},
                                  {"The results of calculations", " "},
                              });
    return steps;
}

TEST_F(QuenvarTerminal, InteractiveConvertsAndLeavesTheProgramAsItWas) {
    const std::string before = testsupport::read_file(program);
    // The welcome first, then the menu's first choice acted on.
    Session s = run(with_long_count_result_left({
                        {"To proceed press any other key", " "},
                        {"Press up- or down-arrow", "L\r"},
                        {"\"Long count\" allows you", " "},
                        {"Long count, e.g.", "9.9.16.0.0\r"},
                    }),
                    "-i");
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    // 9.9.16.0.0 is 1,366,560 days; with 584,283 the day number 1,950,843.
    EXPECT_NE(s.out.find("1,366,560"), std::string::npos);
    EXPECT_NE(s.out.find("15 Feb 629"), std::string::npos);
    EXPECT_EQ(s.out.find("Keystrokes saved."), std::string::npos);
    EXPECT_EQ(s.out.find(hint), std::string::npos);
    EXPECT_TRUE(testsupport::read_file(program) == before) << "the program file changed";
}

// Keys typed ahead reach the menu and the screen they were typed for, as
// from the keyboard buffer: the windows that only wait for a key take none
// of them.
TEST_F(QuenvarTerminal, InteractiveKeysTypedAheadGiveTheConversion) {
    Session s =
        run(with_long_count_result_left({{"To proceed press any other key", " L\r9.9.16.0.0\r"}}),
            "-i");
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(s.out.find("15 Feb 629"), std::string::npos);
    // The long count was taken whole: its first digit not lost to the
    // Long count screen's window.
    EXPECT_EQ(s.out.find("L.c. = .9.16.0.0"), std::string::npos);
}

TEST_F(QuenvarTerminal, ADemonstrationEndsWithTheHint) {
    // Escape in the welcome window leads to the exit windows.
    Session s = run({
        {"To proceed with the demo press any other key", "\x1b"},
        {"Press a key ...", " "},
        {"The results of calculations", " "},
    });
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(after_screen(s.out).find(hint), std::string::npos) << s.out;
}

TEST_F(QuenvarTerminal, AFullKeystrokeAreaIsToldOnTheTerminal) {
    std::string downs;
    // Each "\x1b[B" is one down-arrow key in three bytes, so 420 of them pass the limit of 400 on
    // their own. The Escape after them must still leave the menu, though it is no longer kept.
    for (int i = 0; i < 420; ++i) downs += "\x1b[B";
    Session s = run(
        {
            {main_screen, "\r"},
            {"To proceed with the demo press any other key", " "},
            {"Press up- or down-arrow", downs + "\x1b"},
            {"Press a key ...", " "},
            {"The results of calculations", " "},
        },
        "quillpen");
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    std::string tail = after_screen(s.out);
    size_t saved = tail.rfind("Keystrokes saved.");
    size_t full = tail.rfind("The keystroke area is full: only the first 400 keys were kept.");
    ASSERT_NE(saved, std::string::npos) << tail;
    ASSERT_NE(full, std::string::npos) << tail;
    // Both lines must follow the closing notes, the saved message first and the warning after it.
    EXPECT_LT(saved, full);
    // The tail is known to hold text by now, so the missing hint means something: a recording run
    // does not print it.
    EXPECT_EQ(tail.find(hint), std::string::npos);
}

}  // namespace
}  // namespace quenvar_terminal
