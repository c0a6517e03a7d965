// The converter, a copy of the build's own, in a tmux pane of a private
// tmux server, started by a shell that shows its exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/run.h"
#include "tests/support/tmux_pane.h"

namespace quenvar_terminal {

inline const char main_screen[] = "initial letter, then press Enter.";
inline const char welcome[] = "To proceed with the demo press any other key";
inline const char exit_window[] = "Press a key ...";

// A copy of the built converter (the demonstration writes into its own
// executable) in the pane's directory, run by a shell that shows its status.
struct Converter {
    testsupport::TmuxPane pane;
    std::string program;

    bool start(const std::string& env, int width = 80, int height = 25,
               const std::string& tmux_term = "xterm-256color", const std::string& args = "") {
        if (testsupport::TmuxPane::tmux_path().empty()) return false;
        program =
            pane.dir().write("quenvar", testsupport::read_file(testsupport::program("quenvar")));
        chmod(program.c_str(), 0755);
        return pane.start("sh -c 'cd " + pane.dir().path() + " && env " + env + " ./quenvar" +
                              (args.empty() ? "" : " " + args) +
                              "; s=$?; echo exit status $s; exit $s'",
                          width, height, tmux_term);
    }
    std::string wait_for(const std::string& text) {
        bool found = false;
        std::string s = pane.wait_for(text, &found);
        EXPECT_TRUE(found) << "never showed \"" << text << "\"; screen:\n" << s;
        return s;
    }
    // Escape at the welcome window, then the exit windows to the end.
    void leave_from_welcome(bool wait_end = true) {
        wait_for(welcome);
        pane.keys({"Escape"});
        wait_for(exit_window);
        pane.keys({"Space"});
        wait_for("The results of calculations");
        pane.keys({"Space"});
        if (wait_end) wait_for_end(0);
    }
    // The shell's line, or the pane's end that may win the race with it.
    void wait_for_end(int status) {
        std::string said = "exit status " + std::to_string(status);
        std::string dead = "Pane is dead (status " + std::to_string(status) + ",";
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string s;
        while (std::chrono::steady_clock::now() < deadline) {
            s = pane.capture();
            if (s.find(said) != std::string::npos || s.find(dead) != std::string::npos) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "never ended with status " << status << "; screen:\n" << s;
    }
};

}  // namespace quenvar_terminal
