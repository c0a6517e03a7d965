// Shared by the stampit and flagscan benchmarks: a directory of many empty
// files, and timing a program run to its end.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// A fresh directory below the system's temporary directory holding n empty
// files F000001.TXT .. (f000001.txt .. with lower set); removed with the
// object.
class FileTree {
  public:
    explicit FileTree(int n, bool lower = false) {
        char tmpl[] = "/tmp/dosfiles-bench-XXXXXX";
        path_ = mkdtemp(tmpl);
        for (int i = 1; i <= n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, lower ? "/f%06d.txt" : "/F%06d.TXT", i);
            int fd = ::open((path_ + name).c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
    ~FileTree() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// One run of a program in dir, its output discarded: seconds from start to
// exit, its exit status (-1 when it did not exit) and its peak memory.
struct Run {
    double seconds = 0;
    int status = -1;
    long max_rss_kb = 0;
};
inline Run run_once(const std::vector<std::string>& argv, const std::string& dir) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ) == 0) {
        int st = 0;
        rusage ru{};
        wait4(pid, &st, 0, &ru);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.max_rss_kb = ru.ru_maxrss;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&fa);
    return r;
}

// Seconds a program takes from start to exit, run in dir with its output
// discarded; the best of `runs`.
inline double time_run(const std::vector<std::string>& argv, const std::string& dir, int runs = 3,
                       int* status = nullptr) {
    double best = 1e30;
    for (int k = 0; k < runs; ++k) {
        Run r = run_once(argv, dir);
        if (status) *status = r.status;
        if (r.seconds < best) best = r.seconds;
    }
    return best;
}

}  // namespace bench
