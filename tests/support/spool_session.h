// What the end-to-end tests of the print spooler share: queuectl's menu
// prompt to wait for, a short pause, waiting for a line of the spooler's
// log, and stopping the spooler that owns a queue directory.
#pragma once

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/run.h"

namespace testsupport {

// The end of queuectl's menu, after which it waits for a key.
inline constexpr char menu_prompt[] = "Q Quit   --> ";

inline void nap(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits (at most ms) until the log in the queue directory holds text.
inline bool spool_log_says(const std::string& queue_dir, const std::string& text,
                           int ms = 5000) {
    for (int waited = 0; waited <= ms; waited += 10, nap(10))
        if (read_file(queue_dir + "/toolkit-print.log").find(text) != std::string::npos)
            return true;
    return false;
}

// Sends sig to the spooler whose process id is in the queue directory and
// waits (at most 5 s) until it is gone; a zombie no one has collected yet
// counts as gone.  False when no spooler was named there.
inline bool spool_stop(const std::string& queue_dir, int sig = SIGTERM) {
    long pid = 0;
    std::ifstream(queue_dir + "/toolkit-print.pid") >> pid;
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), sig) != 0) return false;
    for (int i = 0; i < 500 && ::kill(static_cast<pid_t>(pid), 0) == 0; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string id, comm, state;
        stat >> id >> comm >> state;
        if (state == "Z" || state.empty()) break;
        nap(10);
    }
    return true;
}

}  // namespace testsupport
