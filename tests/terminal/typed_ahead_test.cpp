// Keys typed ahead, while the terminal still echoes them itself (before the
// program asks for a line, or between two lines), are shown once: the line
// editor does not show them again when it takes them.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/run.h"

namespace {

// pathpart on a fresh terminal in its usual modes (lines, echo): ahead is
// typed before it starts, after_prompt once its first prompt is shown.
// Answers all the terminal showed.
std::string run_typed_ahead(const std::string& ahead, const std::string& after_prompt) {
    testsupport::TempDir cwd;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return "<no pseudo-terminal>";
    // The terminal echoes these now, as it does keys typed while a program
    // is busy.
    if (::write(master, ahead.data(), ahead.size()) != static_cast<ssize_t>(ahead.size()))
        return "<write failed>";
    std::string exe = testsupport::program("pathpart");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
        ::close(master);
        ::close(slave);
        if (::chdir(cwd.path().c_str()) != 0) ::_exit(126);
        ::execl(exe.c_str(), "pathpart", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(slave);
    std::string out;
    bool typed = after_prompt.empty();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;  // the program ended: the terminal hung up
            out.append(buf, static_cast<size_t>(n));
        }
        if (!typed && out.find("components:\r\n") != std::string::npos) {
            // Once the line editor has the terminal (its echo off).
            termios t{};
            if (::tcgetattr(master, &t) == 0 && !(t.c_lflag & ECHO)) {
                typed = ::write(master, after_prompt.data(), after_prompt.size()) ==
                        static_cast<ssize_t>(after_prompt.size());
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

// What the terminal showed after the first prompt, up to the program's
// answer.
std::string shown_after_prompt(const std::string& out) {
    const std::string prompt = "components:\r\n";
    size_t at = out.find(prompt);
    if (at == std::string::npos) return "<no prompt> " + out;
    at += prompt.size();
    return out.substr(at, out.find("Normalized", at) - at);
}

TEST(TypedAhead, KeysTheTerminalEchoedAreShownOnce) {
    struct Case {
        const char* name;
        std::string ahead, after, shown;
    } cases[] = {
        // A whole line typed ahead: the terminal showed it, the editor adds
        // only its line end.
        {"whole line", "qwerty.txt\r\r", "", "\r\r\n"},
        // The start of a line typed ahead, the rest once the program asks.
        {"start ahead", "qwe", "rty.txt\r\r", "rty.txt\r\r\n"},
        // Nothing typed ahead: every key shown by the editor.
        {"none ahead", "", "qwerty.txt\r\r", "qwerty.txt\r\r\n"},
    };
    for (const Case& c : cases) {
        std::string out = run_typed_ahead(c.ahead, c.after);
        EXPECT_EQ(shown_after_prompt(out), c.shown) << c.name << "\n" << out;
        // The terminal's own echo of what was typed ahead comes first.
        if (!c.ahead.empty()) {
            EXPECT_EQ(out.rfind(c.ahead.substr(0, 3), 0), 0u) << c.name;
        }
        // The line was read whole all the same.
        EXPECT_NE(out.find("Filename = qwerty.txt"), std::string::npos) << c.name << "\n" << out;
    }
}

}  // namespace
