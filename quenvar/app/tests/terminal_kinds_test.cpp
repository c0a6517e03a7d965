// The converter on the terminals its users have: every common terminal
// type, a locale without Unicode, a terminal too small, suspend and resume,
// a resize, and places where no full screen can be shown at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run.h"
#include "quenvar/app/tests/tmux_converter.h"
#include "tests/support/tmux_pane.h"

namespace {

using quenvar_terminal::Converter;
using quenvar_terminal::exit_window;
using quenvar_terminal::main_screen;
using quenvar_terminal::welcome;

int count_lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(TerminalKinds, EveryTerminalTypeShowsTheConverterAndEndsIt) {
    if (testsupport::TmuxPane::tmux_path().empty()) GTEST_SKIP() << "tmux is not installed";
    for (const char* term : {"xterm-256color", "screen-256color", "tmux-256color", "linux", "xterm",
                             "vt100", "xterm-mono"}) {
        SCOPED_TRACE(term);
        Converter c;
        ASSERT_TRUE(c.start(std::string("TERM=") + term));
        std::string s = c.wait_for(main_screen);
        EXPECT_NE(testsupport::TmuxPane::line(s, 0).find("╔══════"), std::string::npos) << s;
        EXPECT_NE(s.find("Q U E N V A R"), std::string::npos) << s;
        c.leave_from_welcome();
    }
}

// An ISO-8859-1 locale of its own, made in the test's directory.
bool latin1_locale(const testsupport::TempDir& dir, std::string* why) {
    testsupport::RunResult r = testsupport::run(
        {"/usr/bin/localedef", "-i", "en_US", "-f", "ISO-8859-1", dir.path() + "/en_US.ISO-8859-1"});
    *why = r.err;
    struct stat st {};
    return stat((dir.path() + "/en_US.ISO-8859-1").c_str(), &st) == 0;
}

TEST(TerminalKinds, FramesInALocaleWithoutUnicodeAndInTheCLocale) {
    if (testsupport::TmuxPane::tmux_path().empty()) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir locales;
    std::string why;
    if (!latin1_locale(locales, &why)) GTEST_SKIP() << "localedef cannot make a locale: " << why;
    struct Case {
        std::string env;
        bool line_drawing_set;  // frames in the terminal's own set (shift out, then its letters)
        const char* top;        // the start of the frame's top line
    };
    const Case cases[] = {
        // The terminal's set has single lines only: corner l, line q.
        {"LOCPATH=" + locales.path() + " LC_ALL=en_US.ISO-8859-1", true, "\x0elqqqqqq"},
        {"LC_ALL=C", false, "╔══════"},
        {"-u LC_ALL LANG=C", false, "╔══════"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.env);
        Converter c;
        ASSERT_TRUE(c.start(k.env));
        std::string s = c.wait_for(main_screen);
        std::string top = testsupport::TmuxPane::line(c.pane.capture(k.line_drawing_set), 0);
        EXPECT_NE(top.find(k.top), std::string::npos) << top;
        if (k.line_drawing_set) {
            EXPECT_EQ(s.find("?"), std::string::npos) << "nothing unshown:\n" << s;
        }
        EXPECT_NE(s.find("Q U E N V A R"), std::string::npos) << s;
        c.leave_from_welcome();
    }
}

// The words of a text, whatever spaces and line ends lie between them.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    std::string cur;
    for (char ch : s) {
        if (ch == ' ' || ch == '\n') {
            if (!cur.empty()) w.push_back(cur), cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) w.push_back(cur);
    return w;
}

TEST(TerminalKinds, TooSmallMessageFitsItsTerminalAndHoldsKeysUntilSeen) {
    if (testsupport::TmuxPane::tmux_path().empty()) GTEST_SKIP() << "tmux is not installed";
    for (int width : {60, 30}) {
        SCOPED_TRACE(width);
        Converter c;
        ASSERT_TRUE(c.start("TERM=xterm-256color"));
        c.wait_for(welcome);
        ASSERT_TRUE(c.pane.resize(width, 12));
        std::string s = c.wait_for("Please enlarge it.");
        std::string expected = "This program needs a terminal of at least 80 x 25 characters; "
                               "this one has " +
                               std::to_string(width) + " x 12. Please enlarge it.";
        EXPECT_EQ(words(s), words(expected)) << "no word cut:\n" << s;
        for (int row = 0; row < count_lines(s); ++row)
            EXPECT_LE(testsupport::TmuxPane::line(s, row).size(), static_cast<size_t>(width));
        // Escape typed now is not acted on unseen; it waits for the screen.
        c.pane.keys({"Escape"});
        sleep(1);
        EXPECT_NE(c.pane.capture().find("Please enlarge it."), std::string::npos);
        ASSERT_TRUE(c.pane.resize(80, 25));
        c.wait_for(exit_window);
        c.pane.keys({"Space"});
        c.wait_for("The results of calculations");
        c.pane.keys({"Space"});
        c.wait_for_end(0);
    }
}

TEST(TerminalKinds, TheDemonstrationWaitsWhileTheTerminalIsTooSmall) {
    Converter c;
    if (!c.start("TERM=xterm-256color")) GTEST_SKIP() << "tmux is not installed";
    // The welcome follows the first scripted keys, some seconds after the
    // main screen shows (3.5 on an idle machine): made small at once for
    // longer than that, the run must not go on unseen.
    c.wait_for(main_screen);
    ASSERT_TRUE(c.pane.resize(60, 20));
    c.wait_for("Please enlarge it.");
    sleep(6);
    ASSERT_TRUE(c.pane.resize(80, 25));
    std::string s = c.wait_for(main_screen);
    EXPECT_EQ(s.find(welcome), std::string::npos) << "the script went on while hidden:\n" << s;
    c.leave_from_welcome();
}

// The converter under an interactive shell with job control, so that
// Ctrl-Z stops it and fg brings it back; the terminal's modes are noted
// before it starts.
struct UnderShell : Converter {
    bool start_shell() {
        if (testsupport::TmuxPane::tmux_path().empty()) return false;
        program = pane.dir().write("quenvar", testsupport::read_file(testsupport::program("quenvar")));
        chmod(program.c_str(), 0755);
        if (!pane.start("env PS1='$ ' bash --norc --noprofile -i")) return false;
        run_line("cd " + pane.dir().path() + " && stty -g > before");
        return true;
    }
    void wait_until_gone(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (pane.capture().find(text) != std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "still shows " << text;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void run_line(const std::string& line) { pane.keys({"-l", line}), pane.keys({"Enter"}); }
};

TEST(TerminalKinds, SuspendResumeAndResizeAreNoKeys) {
    UnderShell c;
    if (!c.start_shell()) GTEST_SKIP() << "tmux is not installed";
    c.run_line("TERM=xterm-256color ./quenvar; echo exit status $?");
    c.wait_for(welcome);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        c.pane.keys({"C-z"});
        c.wait_for("Stopped");
        // Stopped, the terminal is the shell's again, modes and all.
        c.run_line("stty -g > during; cmp -s before during && echo modes kept");
        c.wait_for("modes kept");
        c.run_line("clear; fg");
        std::string s = c.wait_for(welcome);
        EXPECT_NE(s.find("Q U E N V A R"), std::string::npos) << "drawn again whole:\n" << s;
    }
    ASSERT_TRUE(c.pane.resize(100, 30));
    sleep(1);
    ASSERT_TRUE(c.pane.resize(80, 25));
    sleep(1);
    // None of it was taken for a key: the welcome window still waits, and
    // Escape there opens the exit windows.
    EXPECT_NE(c.pane.capture().find(welcome), std::string::npos);
    c.leave_from_welcome(false);
    // A job that was stopped leaves the rest of its line to the shell.
    c.wait_until_gone("The results of calculations");
    c.run_line("echo exit status $?");
    c.wait_for("exit status 0");
    c.run_line("stty -g > after; cmp -s before after && echo modes restored");
    c.wait_for("modes restored");
}

TEST(TerminalKinds, SignalsGiveTheTerminalBack) {
    for (const char* how : {"Ctrl-C", "TERM", "HUP"}) {
        SCOPED_TRACE(how);
        UnderShell c;
        if (!c.start_shell()) GTEST_SKIP() << "tmux is not installed";
        c.run_line("sh -c 'echo $$ > pid; TERM=xterm-256color exec ./quenvar'");
        c.wait_for(welcome);
        if (std::string(how) == "Ctrl-C") {
            c.pane.keys({"C-c"});
        } else {
            // From outside, as a session manager or the system would.
            std::string pid = testsupport::read_file(c.pane.dir().path() + "/pid");
            testsupport::run({"/bin/kill", "-" + std::string(how), pid.substr(0, pid.find('\n'))});
        }
        int sig = std::string(how) == "TERM" ? SIGTERM : std::string(how) == "HUP" ? SIGHUP : SIGINT;
        // The full screen given back, the shell asks how the program ended
        // (after Ctrl-C the shell runs nothing more of that line).
        c.wait_until_gone(welcome);
        c.run_line("echo exit status $?");
        c.wait_for("exit status " + std::to_string(128 + sig));
        c.run_line("stty -g > after; cmp -s before after && echo modes restored");
        c.wait_for("modes restored");
    }
}

TEST(TerminalKinds, NoScreenToShowIsOneLineOnStandardError) {
    struct Case {
        std::vector<std::string> env;
        bool pty;
        const char* says;
    };
    const Case cases[] = {
        {{"TERM=xterm-256color"}, false, "needs a terminal as its standard output"},
        {{"TERM=dumb"}, true, "the terminal type \"dumb\" cannot"},
        {{"TERM=no-such-terminal"}, true, "\"no-such-terminal\" has no terminfo description"},
        {{"TERM"}, true, "TERM is not set"},
    };
    for (const char* prog : {"quenvar", "screen_demo"}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(prog) + " " + k.says);
            testsupport::TempDir dir;
            std::string built = std::string(prog) == "quenvar" ? testsupport::program(prog) : SCREEN_DEMO;
            std::string copy = dir.write(prog, testsupport::read_file(built));
            chmod(copy.c_str(), 0755);
            testsupport::RunOptions opt;
            opt.env = k.env;
            opt.timeout_ms = 10000;
            testsupport::RunResult r =
                k.pty ? testsupport::run_pty({copy}, {}, opt) : testsupport::run({copy}, opt);
            EXPECT_FALSE(r.timed_out);
            EXPECT_NE(r.status, 0);
            const std::string& said = k.pty ? r.out : r.err;
            EXPECT_NE(said.find(std::string(prog) + ": "), std::string::npos) << said;
            EXPECT_NE(said.find(k.says), std::string::npos) << said;
            EXPECT_EQ(count_lines(said), 1) << said;
            EXPECT_EQ(said.find("\x1b["), std::string::npos) << "no screen taken: " << said;
            if (!k.pty) {
                EXPECT_EQ(r.out, "");
            }
        }
    }
}

}  // namespace
