// Throughput of the text-file passes, of the one read that classifies and
// counts together, and of the whole rowtally against wc -l on the same
// page-cached file, in one run: a 200 MB text file of 60,000 lines (the line count
// stays below rowtally's limit of 65,535), made in /tmp and removed after.
//   rowtally_bench [megabytes]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/dos/count_lines.h"
#include "toolkit/dos/text_file.h"
#include "toolkit/dos/text_file_tally.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs argv with standard output to /dev/null; seconds taken and peak memory.
double run_quiet(const char* const* argv, long* max_rss_kb) {
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    double s = seconds_since(t0);
    if (max_rss_kb) *max_rss_kb = ru.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return s;
}

template <class F>
double best_of(int n, F f) {
    double best = 1e9;
    for (int i = 0; i < n; ++i) {
        auto t0 = Clock::now();
        f();
        double s = seconds_since(t0);
        if (s < best) best = s;
    }
    return best;
}

bool make_file(const std::string& path, long megabytes) {
    const long lines = 60000;
    const long bytes = megabytes * 1000000;
    long len = bytes / lines;
    std::string text;
    std::string line(static_cast<size_t>(len - 1), ' ');
    for (size_t i = 0; i < line.size(); ++i) line[i] = "the quick brown fox, jumps\t"[i % 27];
    line += '\n';
    std::string blank = std::string(static_cast<size_t>(len - 1), ' ') + "\n";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    for (long i = 0; i < lines; ++i) {
        const std::string& l = i % 7 == 3 ? blank : line;
        if (std::fwrite(l.data(), 1, l.size(), f) != l.size()) return std::fclose(f), false;
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    long mb = argc > 1 ? std::atol(argv[1]) : 200;
    char dir[] = "/tmp/rowtally-bench-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    std::string path = std::string(dir) + "/big.txt";
    if (!make_file(path, mb)) return 1;
    const char* wc[] = {"wc", "-l", path.c_str(), nullptr};
    const char* rt[] = {ROWTALLY_PATH, path.c_str(), nullptr};
    run_quiet(wc, nullptr);  // into the page cache

    // The passes take turns with wc -l, so that both see the same load of
    // the machine; the best time of each counts.
    const int reps = 7;
    long wc_rss = 0, rt_rss = 0;
    double t_wc = 1e9, t_kind = 1e9, t_nonblank = 1e9, t_all = 1e9, t_tally = 1e9, t_rowtally = 1e9;
    TextTally tally{};
    int kind = 0;
    int16_t err = 0;
    uint16_t n = 0, t = 0;
    auto keep_best = [](double& best, double s) {
        if (s < best) best = s;
    };
    for (int i = 0; i < reps; ++i) {
        keep_best(t_wc, run_quiet(wc, &wc_rss));
        keep_best(t_kind, best_of(1, [&] { kind = text_file_kind(path.c_str()); }));
        keep_best(t_wc, run_quiet(wc, &wc_rss));
        keep_best(t_nonblank, best_of(1, [&] { n = count_lines(path.c_str(), 1, &err); }));
        keep_best(t_wc, run_quiet(wc, &wc_rss));
        keep_best(t_all, best_of(1, [&] { t = count_lines(path.c_str(), 0, &err); }));
        keep_best(t_wc, run_quiet(wc, &wc_rss));
        keep_best(t_tally, best_of(1, [&] { text_file_tally(path.c_str(), &tally); }));
        keep_best(t_wc, run_quiet(wc, &wc_rss));
        keep_best(t_rowtally, run_quiet(rt, &rt_rss));
    }
    if (kind != 2 || err != 0 || tally.kind != 2 || tally.all != t || tally.non_blank != n) {
        std::fprintf(stderr, "unexpected result: kind %d, error %d\n", kind, err);
        return 1;
    }

    double size_mb = static_cast<double>(mb);
    std::printf("file: %ld MB, %u lines, %u non-blank (best of %d, page-cached)\n", mb, t, n, reps);
    std::printf("%-22s %8s %10s %14s\n", "pass", "seconds", "MB/s", "vs wc -l");
    auto row = [&](const char* name, double s) {
        std::printf("%-22s %8.4f %10.0f %13.2fx\n", name, s, size_mb / s, t_wc / s);
    };
    row("wc -l", t_wc);
    row("text_file_kind", t_kind);
    row("count_lines non-blank", t_nonblank);
    row("count_lines all", t_all);
    row("text_file_tally", t_tally);
    row("rowtally (one read)", t_rowtally);
    std::printf("peak memory: rowtally %ld KB, wc -l %ld KB\n", rt_rss, wc_rss);
    std::remove(path.c_str());
    rmdir(dir);
    return 0;
}
