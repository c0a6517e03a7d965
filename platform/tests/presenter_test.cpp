// The presenter sends only what changed: its output to an xterm-256color
// terminal description, kept in a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/terminal.h"

namespace {

class Presenter : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char path[] = "/tmp/presenter-test-XXXXXX";
        out_ = ::mkstemp(path);
        ::unlink(path);
        int in = ::open("/dev/null", O_RDONLY);
        ::setenv("LINES", "25", 1);
        ::setenv("COLUMNS", "80", 1);
        char why[160];
        started_ = out_ >= 0 && in >= 0 &&
                   pc::host::terminal_start(terminal_, in, out_, "xterm-256color", why, sizeof why);
        if (in >= 0) ::close(in);
    }
    static void TearDownTestSuite() {
        pc::host::terminal_stop(terminal_);
        if (out_ >= 0) ::close(out_);
    }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "no xterm-256color terminal description";
        for (int i = 0; i < 2000; ++i) cells_[2 * i] = ' ', cells_[2 * i + 1] = 0x17;
    }
    // What one showing sends.
    std::string show(bool cursor = false) {
        struct stat st;
        ::fstat(out_, &st);
        off_t at = st.st_size;
        pc::host::TerminalView v{cells_, 80, 3, 4, cursor, false};
        pc::host::terminal_show(terminal_, v);
        ::fstat(out_, &st);
        std::string sent(static_cast<size_t>(st.st_size - at), '\0');
        if (!sent.empty()) (void)!::pread(out_, sent.data(), sent.size(), at);
        return sent;
    }
    void put(int row, int col, const char* s, int attr) {
        for (int i = 0; s[i]; ++i) {
            cells_[(row * 80 + col + i) * 2] = static_cast<unsigned char>(s[i]);
            cells_[(row * 80 + col + i) * 2 + 1] = static_cast<unsigned char>(attr);
        }
    }
    static pc::host::Terminal terminal_;
    static int out_;
    static bool started_;
    unsigned char cells_[4000];
};
pc::host::Terminal Presenter::terminal_;
// -1 means no file yet, and TearDownTestSuite then closes nothing.
int Presenter::out_ = -1;
bool Presenter::started_ = false;

TEST_F(Presenter, SendsOnlyTheCellsThatChanged) {
    put(10, 20, "Full screen", 0x1E);
    std::string first = show();
    EXPECT_NE(first.find("Full screen"), std::string::npos);
    EXPECT_EQ(show().find("Full"), std::string::npos) << "nothing changed, no text sent";
    put(10, 25, "X", 0x1E);
    std::string one = show();
    EXPECT_NE(one.find('X'), std::string::npos);
    EXPECT_EQ(one.find("Full"), std::string::npos);
    EXPECT_LT(one.size(), 64u) << one;     // a repaint is thousands
    put(24, 0, "\xC9\xCD\xBB\x01", 0x4F);  // code page 437 as UTF-8
    std::string glyphs = show();
    EXPECT_NE(glyphs.find("\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x98\xBA"), std::string::npos);
    pc::host::terminal_repaint(terminal_);
    std::string again = show();
    EXPECT_NE(again.find("Full Xcreen"), std::string::npos)
        << "a repaint sends everything" << again;
}

TEST_F(Presenter, ColoursOfTheAttributeByte) {
    struct Case {
        int attr;
        const char* sgr;  // what the terminal is asked for
    };
    // The low four bits are the foreground, bits 4 to 6 the background and bit 7 blink. PC and
    // terminal colour numbers swap red with blue: background 1 is blue and asks for 44, background
    // 4 is red and asks for 41. Foreground 14 is bright yellow, 90 + 3 = 93.
    const Case cases[] = {
        {0x1E, "\x1b[93m"},                 // yellow foreground
        {0x1E, "\x1b[44m"},                 // blue background
        {0x4F, "\x1b[97m"},                 // bright white
        {0x4F, "\x1b[41m"},                 // red background
        {0x62, "\x1b[32m"},                 // green on brown
        {0x62, "\x1b[43m"}, {0x83, ";5m"},  // blink
    };
    int row = 0;
    for (const Case& c : cases) {
        put(row, 0, "colour", c.attr);
        std::string sent = show();
        EXPECT_NE(sent.find(c.sgr), std::string::npos) << std::hex << c.attr << sent;
        // Going back to the blank attribute makes the next case ask for its colours anew; two
        // cases in a row may share an attribute, and the second could otherwise find it already
        // set.
        put(row, 0, "      ", 0x17);
        show();
        ++row;
    }
}

}  // namespace
