// What the end-to-end tests of the print spooler share: queuectl's menu
// prompt to wait for, a short pause, waiting for a line of the spooler's
// log, stopping the spooler that owns a queue directory, and a small disk
// to fill.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A file system of 64 KB mounted (root only) on a fresh directory of mode
// 0700, for a spooler directory whose disk fills up; unmounted with the
// object.  why tells when it could not be had (tests then skip).
class SmallDisk {
public:
    explicit SmallDisk(const std::string& dir) : dir_(dir) {
        if (::geteuid() != 0) {
            why_ = "needs root to mount a small file system";
            return;
        }
        ::mkdir(dir.c_str(), 0700);
        mounted_ = run({"/bin/mount", "-t", "tmpfs", "-o", "size=64k,mode=0700", "tmpfs", dir})
                       .status == 0;
        if (!mounted_) why_ = "a tmpfs cannot be mounted here";
    }
    ~SmallDisk() {
        if (mounted_ && run({"/bin/umount", dir_}).status != 0) run({"/bin/umount", "-l", dir_});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    const std::string& why() const { return why_; }
    bool mounted() const { return mounted_; }

private:
    std::string dir_, why_;
    bool mounted_ = false;
};

}  // namespace testsupport
