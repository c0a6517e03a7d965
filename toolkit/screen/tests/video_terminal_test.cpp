// The host presenter and keyboard end to end: screen_demo runs on a real
// terminal (a tmux pane, or a pseudo-terminal); keys go in as a terminal
// sends them and the terminal's screen is read back, glyphs and colours.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/tmux_pane.h"

namespace {

// One cell of the terminal as a capture with escapes shows it.
struct Cell {
    std::string ch;        // UTF-8
    int fg = -1, bg = -1;  // SGR colour numbers 0-15, -1 default
    bool blink = false;
};
using Grid = std::vector<std::vector<Cell>>;

// Interprets the SGR sequences of `tmux capture-pane -e`.
Grid parse_capture(const std::string& s) {
    // One row exists from the start to take text before the first newline. The pen keeps its
    // colours from one row to the next until a sequence changes them.
    Grid g(1);
    Cell pen;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Relies on the capture holding no escape sequences but SGR: the end is taken to be the
        // next m, and the bytes between to be digits and semicolons.
        if (c == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
            size_t end = s.find('m', i);
            std::vector<int> ps;
            int v = 0;
            for (size_t j = i + 2; j < end; ++j) {
                if (s[j] == ';')
                    ps.push_back(v), v = 0;
                else
                    v = v * 10 + (s[j] - '0');
            }
            // The last parameter has no semicolon behind it. An empty sequence yields a single 0
            // here and so resets the pen.
            ps.push_back(v);
            // Parameters are applied from left to right, so a reset followed by a colour leaves
            // that colour. Bright colours land on 8 to 15: 93 becomes 11. Numbers without a
            // branch, such as 1 for bold, leave the pen as it is.
            for (size_t k = 0; k < ps.size(); ++k) {
                int p = ps[k];
                if (p == 0)
                    pen = Cell{};
                else if (p == 5)
                    pen.blink = true;
                else if (p == 25)
                    pen.blink = false;
                else if (p >= 30 && p <= 37)
                    pen.fg = p - 30;
                else if (p >= 90 && p <= 97)
                    pen.fg = p - 90 + 8;
                else if (p == 39)
                    pen.fg = -1;
                else if (p >= 40 && p <= 47)
                    pen.bg = p - 40;
                else if (p >= 100 && p <= 107)
                    pen.bg = p - 100 + 8;
                else if (p == 49)
                    pen.bg = -1;
                else if ((p == 38 || p == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
                    (p == 38 ? pen.fg : pen.bg) = ps[k + 2];
                    // Skips the 5 and the colour number; otherwise the 5 would be taken for blink
                    // on the next round.
                    k += 2;
                }
            }
            i = end + 1;
            continue;
        }
        if (c == '\n') {
            g.emplace_back();
            ++i;
            continue;
        }
        // The lead byte tells the length of the UTF-8 character: E2h, which begins the box-drawing
        // glyphs, means three bytes. Thus one glyph fills one cell and grid columns match screen
        // columns.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        Cell cell = pen;
        cell.ch = s.substr(i, n);
        g.back().push_back(cell);
        i += n;
    }
    return g;
}

// Gives each test a pane of its own running the demo. Keys and screen travel through tmux with
// some delay, so a test waits for a text with wait_for before it checks the screen or relies on
// the keys sent.
class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (testsupport::TmuxPane::tmux_path().empty()) GTEST_SKIP() << "tmux is not installed";
        // Quoted twice: the inner quoting guards the demo's path inside the script, the outer one
        // makes the whole script a single argument of sh -c. The status is kept in s because the
        // echo would replace $?.
        std::string cmd = "sh -c " + testsupport::shell_quote(testsupport::shell_quote(SCREEN_DEMO) +
                                                               "; s=$?; echo exit status $s; exit $s");
        ASSERT_TRUE(pane_.start(cmd));
    }
    // Tests call the session demo; an argument equal to that word is exchanged for the real name.
    // The list is passed by value, so the caller's strings are unchanged.
    testsupport::RunResult tmux(std::vector<std::string> args) {
        for (std::string& a : args)
            if (a == "demo") a = "t";  // the pane's session
        return pane_.tmux(args);
    }
    void keys(std::vector<std::string> names) { ASSERT_TRUE(pane_.keys(names)); }
    std::string capture(bool escapes = false) { return pane_.capture(escapes); }
    // Waits until the screen shows text (or the other text); answers the capture.
    std::string wait_for(const std::string& text, const std::string& other = "") {
        // The screen is polled every 20 ms. When time runs out the failure is recorded but the
        // last capture is still returned, so the calling test goes on and its later checks may
        // fail too.
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a loaded machine
        std::string screen;
        while (std::chrono::steady_clock::now() < deadline) {
            screen = capture();
            if (screen.find(text) != std::string::npos) return screen;
            if (!other.empty() && screen.find(other) != std::string::npos) return screen;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "never showed \"" << text << "\"; screen:\n" << screen;
        return screen;
    }
    static std::string line(const std::string& screen, int row) {
        return testsupport::TmuxPane::line(screen, row);
    }
    testsupport::TmuxPane pane_;
};

TEST_F(Terminal, ShowsGlyphsColoursAndMenuResults) {
    std::string s = wait_for("Arrows move");
    // The 20-character title is centred in 80 columns: (80 - 20) / 2 = 30 blanks.
    EXPECT_EQ(line(s, 0), std::string(30, ' ') + "Screen demonstration");
    EXPECT_NE(line(s, 2).find("┌Menu──┐"), std::string::npos) << s;
    EXPECT_NE(line(s, 3).find("║ ░▒▓ ☺☻♥ café ║"), std::string::npos) << s;
    EXPECT_NE(line(s, 5).find("├──────┤"), std::string::npos) << s;

    Grid g = parse_capture(capture(true));
    // The lookups below index the grid directly, so the rows must be there first.
    ASSERT_GE(g.size(), 6u);
    // Columns here are cells. In the plain capture text they would be byte offsets, shifted by the
    // multi-byte glyphs.
    auto at = [&](int r, int c) { return g[r][c]; };
    EXPECT_EQ(at(3, 7).ch, "O");
    EXPECT_EQ(at(3, 7).fg, 0) << "the bar: black on light grey";
    EXPECT_EQ(at(3, 7).bg, 7);
    EXPECT_EQ(at(4, 7).ch, "S");
    // These are terminal colour numbers, where blue is 4 and red is 1; in a PC attribute byte the
    // two are the other way round.
    EXPECT_EQ(at(4, 7).fg, 11) << "initial letter: yellow on blue";
    EXPECT_EQ(at(4, 7).bg, 4);
    EXPECT_EQ(at(4, 8).fg, 7);
    EXPECT_EQ(at(3, 42).fg, 15) << "window text: bright white on red";
    EXPECT_EQ(at(3, 42).bg, 1);
    EXPECT_EQ(at(2, 40).fg, 11);
    EXPECT_TRUE(at(4, 42).blink);
    EXPECT_FALSE(at(3, 42).blink);

    keys({"Down", "Enter"});
    // The result number goes up with each accepted key. The key code has the scan code in its high
    // byte and the character in the low one: Enter shows 0D, F1 only its scan code 3B.
    wait_for("Result 1: item 1 key 000D");
    keys({"F1"});
    wait_for("Result 2: item 1 key 3B00");
    // Had F2 been accepted, it would have taken the number 3 and result 3 would not show F10's
    // 4400.
    keys({"F2", "F10"});  // F2 is refused
    wait_for("Result 3: item 1 key 4400");
    keys({"M-x"});
    wait_for("Result 4: item 1 key 2D00");
    // Alt-1 and a sequence no key sends are refused, not taken for Escape.
    keys({"M-1"});
    // With -l tmux sends the bytes as they are, not as a key name. If the leading 1Bh were taken
    // for Escape, the menu would end and the F1 that follows could not give result 5.
    keys({"-l", "\x1b[99~"});
    keys({"F1"});
    wait_for("Result 5: item 1 key 3B00");
    keys({"Up", "Home", "Enter"});  // Home is no move
    wait_for("Result 6: item 0 key 000D");
    keys({"Escape"});  // alone: delivered without waiting for another key
    s = wait_for("Press a key");
    EXPECT_NE(s.find("Result 7: item 0 key 001B"), std::string::npos) << s;
    keys({"z"});
    // The shell around the program prints its status, and tmux shows the
    // pane's end; the two race on the screen, either tells a clean exit.
    wait_for("exit status 0", "Pane is dead (status 0,");
}

TEST_F(Terminal, TooSmallShowsAMessageAndResumes) {
    wait_for("Arrows move");
    ASSERT_EQ(tmux({"resize-window", "-t", "demo", "-x", "60", "-y", "20"}).status, 0);
    std::string s = wait_for("at least 80 x 25");
    EXPECT_EQ(s.find("Menu"), std::string::npos) << "nothing drawn out of place:\n" << s;
    keys({"Down", "Enter"});  // held until the screen can be seen
    // Back at full size, the held keys must take effect and the whole picture must return, with
    // the message about the size gone.
    ASSERT_EQ(tmux({"resize-window", "-t", "demo", "-x", "80", "-y", "25"}).status, 0);
    s = wait_for("Result 1: item 1 key 000D");
    EXPECT_NE(line(s, 3).find("║ ░▒▓ ☺☻♥ café ║"), std::string::npos) << s;
    EXPECT_EQ(s.find("at least"), std::string::npos) << s;
}

// Runs the demo on a bare pseudo-terminal without tmux, because the check is on the raw sequences
// it writes. In each step the first text is awaited and the second is then typed.
TEST(TerminalRestore, ModesAndCursorComeBackHoweverTheProgramEnds) {
    struct Case {
        const char* how;
        std::vector<testsupport::PtyStep> steps;
        int status;
    };
    const Case cases[] = {
        {"Ctrl-C", {{"Arrows move", "\x03"}}, 128 + SIGINT},
        {"own exit", {{"Arrows move", "\x1b"}, {"Press a key", "z"}}, 0},
    };
    for (const Case& c : cases) {
        testsupport::RunResult r =
            testsupport::run_pty({std::string(SCREEN_DEMO)}, c.steps);
        EXPECT_FALSE(r.timed_out) << c.how;
        EXPECT_EQ(r.status, c.status) << c.how;
        // Starts from the last switch to the alternate screen, so that only a switch back and a
        // cursor-on sequence written after it count.
        size_t entered = r.out.rfind("\x1b[?1049h");
        ASSERT_NE(entered, std::string::npos) << c.how << ": the full screen was taken";
        EXPECT_NE(r.out.find("\x1b[?1049l", entered), std::string::npos)
            << c.how << ": and given back";
        EXPECT_NE(r.out.find("\x1b[?25h", entered), std::string::npos) << c.how << ": cursor shown";
    }
}

// The demo on a pseudo-terminal of 80x25, stopped by a signal once its
// menu shows; answers all it wrote and its status (128 + signal).
std::pair<std::string, int> signalled(int sig) {
    int master = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    std::string demo = std::string(SCREEN_DEMO);
    // The child gets the pseudo-terminal as its standard streams, at a size the demo accepts; the
    // parent keeps the pid, which it needs to send the signal.
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(demo.c_str(), demo.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    std::string out;
    bool sent = false;
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a loaded machine
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        // The wait is cut into 100 ms slices so that the deadline is also checked while the demo
        // is silent.
        if (poll(&p, 1, 100) > 0) {
            char buf[4096];
            ssize_t n = read(master, buf, sizeof buf);
            // End of file or an error means the demo's side is closed; output it wrote on its way
            // out has been collected by then.
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        // Searches all output so far, since the text may be split between two reads. The flag
        // keeps the signal from being sent again.
        if (!sent && out.find("Arrows move") != std::string::npos) {
            kill(pid, sig);
            sent = true;
        }
    }
    close(master);
    int st = 0;
    waitpid(pid, &st, 0);
    // Death by signal is put in the shell's form, SIGTERM giving 143. A demo that catches the
    // signal and exits with 143 itself gives the same answer.
    return {out, WIFSIGNALED(st) ? 128 + WTERMSIG(st) : WEXITSTATUS(st)};
}

TEST(TerminalRestore, SignalsRestoreTheTerminal) {
    for (int sig : {SIGTERM, SIGHUP}) {
        auto [out, status] = signalled(sig);
        EXPECT_EQ(status, 128 + sig);
        size_t entered = out.rfind("\x1b[?1049h");
        ASSERT_NE(entered, std::string::npos) << sig;
        EXPECT_NE(out.find("\x1b[?1049l", entered), std::string::npos) << sig;
        EXPECT_NE(out.find("\x1b[?25h", entered), std::string::npos) << sig;
    }
}

TEST(TerminalMono, ATerminalWithoutColoursIsAMonochromeDisplay) {
    testsupport::RunOptions opt;
    opt.env = {"TERM=vt100"};
    testsupport::RunResult r =
        testsupport::run_pty({std::string(SCREEN_DEMO)},
                             {{"Arrows move", "\x1b"}, {"Press a key", "z"}}, opt);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    // The title's 70h is reverse video on a monochrome display, and no
    // colour is ever asked of the terminal.
    size_t text = r.out.find("Screen demonstration");
    ASSERT_NE(text, std::string::npos) << r.out;
    // The last escape sequence before the title. Everything from there to the title is compared,
    // so nothing else may stand between the attribute and its text.
    size_t sgr = r.out.rfind("\x1b[", text);
    ASSERT_NE(sgr, std::string::npos);
    std::string before = r.out.substr(sgr, text - sgr);
    EXPECT_TRUE(before == "\x1b[7m" || before == "\x1b[0;7m" || before == "\x1b[0;7m\x0f")
        << before;
    // Every SGR sequence, parameter by parameter: no colour among them.
    for (size_t at = r.out.find("\x1b["); at != std::string::npos;
         at = r.out.find("\x1b[", at + 1)) {
        // Skips sequences that do not end in m, such as cursor moves; private ones stop at their
        // question mark and drop out as well.
        size_t end = r.out.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || r.out[end] != 'm') continue;
        // The added semicolon closes the last parameter too: 0;7 becomes 0;7; and splits into 0
        // and 7.
        std::string params = r.out.substr(at + 2, end - at - 2) + ";";
        for (size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1) {
            // An empty parameter means 0; std::stoi would throw on it.
            int v = q > p ? std::stoi(params.substr(p, q - p)) : 0;
            EXPECT_FALSE((v >= 30 && v <= 37) || (v >= 40 && v <= 47)) << "colour " << v;
        }
    }
}

}  // namespace
