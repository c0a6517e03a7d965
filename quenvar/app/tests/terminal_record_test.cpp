// Recording a new script into a copy of the built program, then replaying it.
#include "quenvar/app/tests/terminal_session.h"

namespace quenvar_terminal {
namespace {

// The block search examines only starts that leave the whole block inside
// one 4096-byte read: the build puts the block on such a boundary, once.
TEST_F(QuenvarTerminal, TheBlockLiesOnceOnABlockBoundary) {
    const std::string exe = testsupport::read_file(program);
    const std::string marker = "\xC7\xC8Quen*var\xD9\xBE";
    size_t at = exe.find(marker);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at % 4096, 0u);
    EXPECT_EQ(exe.find(marker, at + 1), std::string::npos);
}

TEST_F(QuenvarTerminal, RecordingThenReplay) {
    // Enter at the first menu, F4 (European date input), Escape: three keys.
    Session s = run(
        {
            {main_screen, "\r"},
            {"To proceed with the demo press any other key", " \x1bOS"},  // then F4
            {"day/month", "\x1b"},  // only the changed cells are sent
            {"Press a key ...", " "},
            {"The results of calculations", " "},
        },
        "quillpen");
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(s.out.find("Keystrokes saved."), std::string::npos);
    EXPECT_EQ(size_of(program), size);

    // The plain run replays the three keys: the viewer only answers the
    // windows, and the main screen switches to European input by itself.
    s = run({
        {"To proceed with the demo press any other key", " "},
        {"Press a key ...", " "},
        {"The results of calculations", " "},
    });
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(s.out.find("day/month"), std::string::npos);
    EXPECT_EQ(s.out.find("About today"), std::string::npos);  // not the stored script
    EXPECT_EQ(size_of(program), size);
}

TEST_F(QuenvarTerminal, ReadOnlyCopyRecordsNothing) {
    chmod(program.c_str(), 0555);
    std::string before = testsupport::read_file(program);
    Session s = run(
        {
            {main_screen, "\r"},
            {"To proceed with the demo press any other key", " "},
            {"Press up- or down-arrow", "\x1b"},
            {"Press a key ...", " "},
            {"The results of calculations", " "},
        },
        "QUILLPEN");
    ASSERT_FALSE(s.timed_out) << s.out;
    EXPECT_EQ(s.status, 0);
    EXPECT_NE(s.out.find("Keystrokes not saved"), std::string::npos);
    EXPECT_EQ(s.out.find("Keystrokes saved."), std::string::npos);
    EXPECT_EQ(testsupport::read_file(program), before);
}

}  // namespace
}  // namespace quenvar_terminal
