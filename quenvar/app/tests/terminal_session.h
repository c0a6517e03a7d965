// Running the built converter on a pseudo-terminal of 80x25 as a user
// does, typing keys once the screen shows a given text.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace quenvar_terminal {

// Keys typed once the terminal output holds a text for the n-th time.
struct Step {
    std::string wait_for;
    std::string keys;
    // Counted over all output since the start, so a text that an earlier screen already showed
    // needs 2 here to wait for its next appearance.
    int occurrence = 1;
};

struct Session {
    // Stays -1 if no child could be started; otherwise the exit code, or 128 plus the signal
    // number, e.g. 137 after SIGKILL.
    int status = -1;
    std::string out;
    bool timed_out = false;
};

inline int count_of(const std::string& hay, const std::string& needle) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

inline Session run_on_terminal(const std::vector<std::string>& argv, const std::vector<Step>& steps,
                               const std::string& cwd) {
    Session s;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int fd = -1;
    pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid < 0) return s;
    if (pid == 0) {
        // The child leaves by _exit so that it never runs on into the test runner's code; 126 and
        // 127 tell a failed chdir from a failed execv.
        if (chdir(cwd.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        unsetenv("TOOLKIT_MACHINE");
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t next = 0;
    for (;;) {
        // Steps fire strictly in order, and several may fire on the same output when their texts
        // are already there.
        while (next < steps.size() &&
               count_of(s.out, steps[next].wait_for) >= steps[next].occurrence) {
            const std::string& k = steps[next].keys;
            if (write(fd, k.data(), k.size()) != static_cast<ssize_t>(k.size())) break;
            ++next;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            s.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{fd, POLLIN, 0};
        // The 100 ms limit keeps the loop turning while the program is silent; without it the
        // deadline would not be checked.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[8192];
        ssize_t n = read(fd, buf, sizeof buf);
        // On Linux, reading the master side fails once the program's side is closed, so an error
        // is as normal an end as zero.
        if (n <= 0) break;  // the program has ended
        s.out.append(buf, static_cast<size_t>(n));
    }
    int st = 0;
    waitpid(pid, &st, 0);
    s.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    close(fd);
    return s;
}

inline long long size_of(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Each test works on a fresh copy because a run may write into the program file; size keeps the
// length before any run for comparison.
class QuenvarTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        program = dir.path() + "/quenvar";
        dir.write("quenvar", testsupport::read_file(testsupport::program("quenvar")));
        chmod(program.c_str(), 0755);
        size = size_of(program);
        ASSERT_GT(size, 0);
    }
    Session run(const std::vector<Step>& steps, const char* word = nullptr) {
        std::vector<std::string> argv{program};
        if (word) argv.push_back(word);
        return run_on_terminal(argv, steps, dir.path());
    }
    testsupport::TempDir dir;
    std::string program;
    long long size = 0;
};

inline const char main_screen[] = "initial letter, then press Enter.";

}  // namespace quenvar_terminal
