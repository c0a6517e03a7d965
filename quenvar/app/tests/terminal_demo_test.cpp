// The stored demonstration of a copy of the built program on a terminal.
#include "quenvar/app/tests/terminal_session.h"

namespace quenvar_terminal {
namespace {

TEST_F(QuenvarTerminal, DemonstrationStepsAndEndsWithEscape) {
    Session s = run({
        {"To proceed with the demo press any other key", "\x1b"},  // Escape in a window
        {"Press a key ...", " "},                                  // the first exit window
        {"The results of calculations", " "},
    });
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(s.out.find("Q U E N V A R"), std::string::npos);
    EXPECT_NE(s.out.find("Thank you for watching."), std::string::npos);
    EXPECT_EQ(s.out.find("Keystrokes saved."), std::string::npos);  // not a recording
    EXPECT_EQ(size_of(program), size);

    // The rewritten copy still starts; Escape while a scripted key is due
    // ends it at once, before the welcome and without the exit windows.
    s = run({{main_screen, "\x1b"}});
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.out.find("Welcome to the self-demo"), std::string::npos);
    EXPECT_EQ(s.out.find("The results of calculations"), std::string::npos);
}

}  // namespace
}  // namespace quenvar_terminal
