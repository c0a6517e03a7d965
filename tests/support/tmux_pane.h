// A program in a tmux pane of its own, on a private tmux server whose
// socket lies in a temporary directory: keys are sent as a terminal sends
// them and the pane is read back as the user sees it.
#pragma once

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run.h"

namespace testsupport {

class TmuxPane {
public:
    // Empty when tmux is not installed.
    static std::string tmux_path() {
        for (const char* p : {"/usr/bin/tmux", "/usr/local/bin/tmux"})
            if (::access(p, X_OK) == 0) return p;
        return "";
    }
    // Starts command (run by sh) in a pane of width x height whose terminal
    // tmux describes as term; the pane stays when the command ends.
    bool start(const std::string& command, int width = 80, int height = 25,
               const std::string& term = "xterm-256color") {
        tmux_ = tmux_path();
        if (tmux_.empty()) return false;
        socket_ = dir_.path() + "/tmux.sock";
        std::string conf = dir_.write("tmux.conf", "set -g default-terminal " + term +
                                                       "\nset -g escape-time 0\n"
                                                       "set -g remain-on-exit on\n");
        RunResult r = tmux({"-f", conf, "new-session", "-d", "-x", std::to_string(width), "-y",
                            std::to_string(height), "-s", "t", command});
        started_ = r.status == 0;
        return started_;
    }
    ~TmuxPane() {
        if (started_) tmux({"kill-server"});
    }
    RunResult tmux(std::vector<std::string> args) const {
        std::vector<std::string> argv = {tmux_, "-u", "-S", socket_};
        argv.insert(argv.end(), args.begin(), args.end());
        RunOptions opt;
        opt.env = {"LANG=C.UTF-8"};
        return run(argv, opt);
    }
    bool keys(std::vector<std::string> names) const {
        std::vector<std::string> a = {"send-keys", "-t", "t"};
        a.insert(a.end(), names.begin(), names.end());
        return tmux(a).status == 0;
    }
    bool resize(int width, int height) const {
        return tmux({"resize-window", "-t", "t", "-x", std::to_string(width), "-y",
                     std::to_string(height)})
                   .status == 0;
    }
    std::string capture(bool escapes = false) const {
        std::vector<std::string> a = {"capture-pane", "-p", "-t", "t"};
        if (escapes) a.insert(a.begin() + 1, "-e");
        return tmux(a).out;
    }
    // Waits until the pane shows text; answers the last capture, and found
    // says whether it came.
    std::string wait_for(const std::string& text, bool* found, int seconds = 30) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string screen;
        *found = false;
        while (std::chrono::steady_clock::now() < deadline) {
            screen = capture();
            if (screen.find(text) != std::string::npos) {
                *found = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return screen;
    }
    static std::string line(const std::string& screen, int row) {
        size_t at = 0;
        for (int r = 0; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
        return screen.substr(at, screen.find('\n', at) - at);
    }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string tmux_, socket_;
    bool started_ = false;
};

}  // namespace testsupport
