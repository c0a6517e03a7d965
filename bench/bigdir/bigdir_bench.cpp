// The file utilities on big directories against the standard tools doing
// the same job, in the same run:
//   - stampit on one file named as on disk, and typed as its 8.3 alias,
//     against touch -d on it;
//   - rowtally on that file named as on disk, as its alias and in lower
//     case, against wc -l on it; and its first look-up by alias, the one
//     that saves the directory's 8.3 view to the cache (a directory made
//     below --tmp stands for the user's cache, XDG_CACHE_HOME);
//   - stampit "*.*" on every file against find -exec touch -d {} +, on long
//     names and on 8.3 names;
//   - flagscan "*.*" against ls -alU;
//   - building the 8.3 view of the directory's names, in this process;
//   - peak memory of the whole-directory runs at the largest size, beside
//     the size of the names themselves (each measured by a copy of this
//     program started afresh, which holds nothing).
// Each figure is measured in rounds; a round runs our program and the tool
// in turn (the best of three runs each for one-file work, one run each for
// whole directories) and the figure is the median of the rounds' ratios.
//
//   bigdir_bench [--rounds N] [--max ENTRIES] [--bin DIR] [--tmp DIR] [--peak-only 1]
//                [--view-only 1] [--lookups-only 1]
//
// Sizes are 1,000, 10,000, 100,000 and 1,000,000 entries up to --max
// (default 1,000,000); rounds default to 7.  --bin takes the programs from
// another build's bin directory.  The directories are made below --tmp
// (default /tmp) and removed at the end.  --peak-only 1 measures only the
// peak memory at the largest size.  --view-only 1 runs only the building of
// the 8.3 view, on the same names made in memory (no directory).
// --lookups-only 1 runs only the rows of one file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/stampit/bench_files.h"
#include "platform/host/short_names.h"

namespace {

// The listings the look-ups below keep, as a machine keeps its own.
pc::host::ShortCache& names_kept() {
    static pc::host::ShortCache c;
    return c;
}

using bench::Run;

Run best_of(int k, const std::vector<std::string>& argv, const std::string& dir) {
    Run best;
    best.seconds = 1e30;
    for (int i = 0; i < k; ++i) {
        Run r = bench::run_once(argv, dir);
        if (r.seconds < best.seconds) best = r;
    }
    return best;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figure {
    double ratio, ours, theirs;  // medians
    bool ok = true;              // our program answered as expected in every round
};

// Our program against the tool, rounds times in turn.
// want_status < 0: any; else the status, or alt_status (-1 none).
Figure compare(int rounds, int k, const std::vector<std::string>& ours,
               const std::vector<std::string>& theirs, const std::string& dir, int want_status,
               int alt_status = -1) {
    std::vector<double> ratio, a, b;
    Figure f{};
    for (int r = 0; r < rounds; ++r) {
        Run x = best_of(k, ours, dir);
        Run y = best_of(k, theirs, dir);
        if (want_status >= 0 && x.status != want_status && x.status != alt_status) f.ok = false;
        ratio.push_back(x.seconds / y.seconds);
        a.push_back(x.seconds);
        b.push_back(y.seconds);
    }
    f.ratio = median(ratio);
    f.ours = median(a);
    f.theirs = median(b);
    return f;
}

// The first look-up by alias of each round, with no saved view to start
// from (the cache emptied before it): rowtally once against wc -l once.
Figure first_lookup(int rounds, const std::vector<std::string>& ours,
                    const std::vector<std::string>& theirs, const std::string& dir,
                    const std::string& cache) {
    std::vector<double> ratio, a, b;
    for (int r = 0; r < rounds; ++r) {
        std::filesystem::remove_all(cache);
        Run x = bench::run_once(ours, dir);
        Run y = best_of(3, theirs, dir);
        ratio.push_back(x.seconds / y.seconds);
        a.push_back(x.seconds);
        b.push_back(y.seconds);
    }
    return {median(ratio), median(a), median(b)};
}

// The size of the files below dir, in bytes.
uintmax_t bytes_below(const std::string& dir) {
    uintmax_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file(ec)) n += e.file_size(ec);
    return n;
}

void print(const char* what, int n, const Figure& f, const char* goal) {
    std::printf("%-44s %8d  %9.3f ms %9.3f ms  %7.2f x  %8.3f us/entry  (goal %s)%s\n", what, n,
                f.ours * 1e3, f.theirs * 1e3, f.ratio, f.ours / n * 1e6, goal,
                f.ok ? "" : "  UNEXPECTED EXIT STATUS");
    std::fflush(stdout);
}

// A fresh directory of n empty files named by fmt from 1 to n.
std::string make_dir(const std::string& tmp, const char* fmt, int n,
                     std::vector<std::string>* names) {
    std::string tmpl = tmp + "/bigdir-bench-XXXXXX";
    std::vector<char> t(tmpl.begin(), tmpl.end());
    t.push_back(0);
    if (!mkdtemp(t.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    std::string dir = t.data();
    int dfd = ::open(dir.c_str(), O_DIRECTORY | O_RDONLY);
    for (int i = 1; i <= n; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, fmt, i);
        int fd = ::openat(dfd, name, O_CREAT | O_WRONLY, 0644);
        if (fd < 0) {
            std::perror("create");
            std::exit(1);
        }
        ::close(fd);
        if (names) names->emplace_back(name);
    }
    ::close(dfd);
    return dir;
}

// Peak memory of a command, in kB, measured by a copy of this program
// started afresh (--peak-of): a process started from this one, which holds
// the names, would count this one's pages among its own.
long peak_kb(const std::vector<std::string>& argv, const std::string& dir) {
    std::string cmd = "cd '" + dir + "' && /proc/" + std::to_string(getpid()) + "/exe --peak-of";
    for (const std::string& a : argv) cmd += " '" + a + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    long kb = -1;
    if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
    pclose(p);
    return kb;
}

// The 8.3 view built in this process from the names alone, held as a
// listing holds them: the median time a name over the rounds, printed and
// kept in per_name.
void view_row(const std::vector<std::string>& names, int rounds, std::vector<double>* per_name,
              std::vector<int>* sizes) {
    int n = static_cast<int>(names.size());
    // In the order a directory gives them, not the order they were made in:
    // shuffled, the same way every run.
    std::vector<std::string> shuffled = names;
    std::mt19937 order(12345);
    std::shuffle(shuffled.begin(), shuffled.end(), order);
    pc::host::NameList list;
    for (const std::string& s : shuffled) list.add(s);
    // Each round into a fresh view, as a program builds one, paying for
    // the pages of its memory as it first writes them; and into one view
    // kept from round to round, whose memory is in place: the build's own
    // work.  The heap hands a small view's memory back from its free lists
    // and a big one's from the kernel afresh, so only the second compares
    // alike from size to size.
    std::vector<double> fresh, kept;
    pc::host::ShortView again;
    pc::host::short_view_build(list, &again);
    for (int r = 0; r < rounds; ++r) {
        {
            pc::host::ShortView v;
            auto t0 = std::chrono::steady_clock::now();
            pc::host::short_view_build(list, &v);
            fresh.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n);
        }
        auto t0 = std::chrono::steady_clock::now();
        pc::host::short_view_build(list, &again);
        kept.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n);
    }
    per_name->push_back(median(kept));
    sizes->push_back(n);
    std::printf("%-44s %8d  %9.3f ms %12s  %9s  %8.3f us/entry  (goal 0.5 us)\n",
                "8.3 view built from the names", n, per_name->back() * n * 1e3, "", "",
                per_name->back() * 1e6);
    std::printf("%-44s %8d  %9.3f ms %12s  %9s  %8.3f us/entry\n", "  the same into fresh memory", n,
                median(fresh) * n * 1e3, "", "", median(fresh) * 1e6);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--peak-of") {
        std::vector<std::string> cmd(argv + 2, argv + argc);
        std::printf("%ld\n", bench::run_once(cmd, ".").max_rss_kb);
        return 0;
    }
    int rounds = 7;
    int max_n = 1000000;
    std::string bin = BIN_DIR;
    std::string tmp = "/tmp";
    bool peak_only = false;
    bool view_only = false;
    bool lookups_only = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string o = argv[i];
        if (o == "--rounds")
            rounds = std::atoi(argv[i + 1]);
        else if (o == "--max")
            max_n = std::atoi(argv[i + 1]);
        else if (o == "--bin")
            bin = argv[i + 1];
        else if (o == "--tmp")
            tmp = argv[i + 1];
        else if (o == "--peak-only")
            peak_only = std::atoi(argv[i + 1]) != 0;
        else if (o == "--view-only")
            view_only = std::atoi(argv[i + 1]) != 0;
        else if (o == "--lookups-only")
            lookups_only = std::atoi(argv[i + 1]) != 0;
    }
    const std::string stampit = bin + "/stampit", rowtally = bin + "/rowtally",
                      flagscan = bin + "/flagscan";
    const std::vector<std::string> touch = {"touch", "-m", "-d", "1991-12-25 09:00"};
    std::printf("programs from %s, %d rounds; load average at start: ", bin.c_str(), rounds);
    if (FILE* la = std::fopen("/proc/loadavg", "r")) {
        char buf[128] = "";
        if (std::fgets(buf, sizeof buf, la)) std::fputs(buf, stdout);
        std::fclose(la);
    }
    std::printf("%-44s %8s  %12s %12s  %9s  %17s\n", "work", "entries", "ours", "tool", "ratio",
                "ours a entry");
    // The programs' cache of 8.3 views, in place of the user's.
    std::string cache_tmpl = tmp + "/bigdir-bench-cache-XXXXXX";
    std::vector<char> ct(cache_tmpl.begin(), cache_tmpl.end());
    ct.push_back(0);
    if (!mkdtemp(ct.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string cache_home = ct.data(), cache = cache_home + "/toolkit";
    setenv("XDG_CACHE_HOME", cache_home.c_str(), 1);
    std::vector<double> view_per_name;
    std::vector<int> view_sizes;
    for (int n : {1000, 10000, 100000, 1000000}) {
        if (n > max_n) break;
        if (peak_only && n != max_n) continue;
        if (view_only) {
            // The same names, in memory only: no directory, no programs.
            std::vector<std::string> names;
            char name[64];
            for (int i = 1; i <= n; ++i) {
                std::snprintf(name, sizeof name, "Long name %07d.text", i);
                names.emplace_back(name);
            }
            view_row(names, rounds, &view_per_name, &view_sizes);
            continue;
        }
        std::vector<std::string> names;
        std::string dir = make_dir(tmp, "Long name %07d.text", n, &names);
        // The file worked on: half-way through the names, a few lines long.
        char one[64];
        std::snprintf(one, sizeof one, "Long name %07d.text", n / 2);
        if (FILE* f = std::fopen((dir + "/" + one).c_str(), "w")) {
            for (int i = 0; i < 100; ++i) std::fprintf(f, "line %d\r\n", i);
            std::fclose(f);
        }
        std::string alias = pc::host::short_name_of(names_kept(), dir, one);
        std::string lower = one;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::vector<std::string> touch_one = touch;
        touch_one.push_back(one);
        const std::vector<std::string> wc = {"wc", "-l", one};

        std::vector<std::string> find_touch = {"find", ".", "-type", "f", "-exec"};
        find_touch.insert(find_touch.end(), touch.begin(), touch.end());
        find_touch.push_back("{}");
        find_touch.push_back("+");
        std::string short_dir;
        if (!peak_only) {
            print("stampit, one file named as on disk", n,
                  compare(rounds, 3, {stampit, one, "12-25-91", "9:00"}, touch_one, dir, 1), "2 x");
            print("rowtally, alias, first look-up (saves view)", n,
                  first_lookup(rounds, {rowtally, alias}, wc, dir, cache), "-");
            std::printf("saved 8.3 view at %d entries: %.1f MB\n", n, bytes_below(cache) / 1e6);
            print("stampit, one file as its alias", n,
                  compare(rounds, 3, {stampit, alias, "12-25-91", "9:00"}, touch_one, dir, 1),
                  "2 x");
            print("rowtally, one file named as on disk", n,
                  compare(rounds, 3, {rowtally, one}, wc, dir, -1), "-");
            print("rowtally, one file as its alias", n,
                  compare(rounds, 3, {rowtally, alias}, wc, dir, -1), "2 x");
            print("rowtally, one file in lower case", n,
                  compare(rounds, 3, {rowtally, lower}, wc, dir, -1), "3 x");
        }
        if (!peak_only && !lookups_only) {

            // stampit's status is its count, kept to eight bits (or held at 245).
            const int count_status = n & 255, held_status = n < 245 ? n : 245;
            Figure walk_long = compare(rounds, 1, {stampit, "*.*", "12-25-91", "9:00"}, find_touch,
                                       dir, count_status, held_status);
            print("stampit *.*, long names", n, walk_long, "1.5 x");
            Figure listing = compare(rounds, 1, {flagscan, "*.*"}, {"ls", "-alU"}, dir, -1);
            print("flagscan *.*, long names, vs ls -alU", n, listing, "1 x");

            view_row(names, rounds, &view_per_name, &view_sizes);

            short_dir = make_dir(tmp, "F%07d.TXT", n, nullptr);
            Figure walk_short = compare(rounds, 1, {stampit, "*.*", "12-25-91", "9:00"}, find_touch,
                                        short_dir, count_status, held_status);
            print("stampit *.*, 8.3 names", n, walk_short, "1.5 x");
        }
        if ((n == max_n || n == 1000000) && !lookups_only) {
            size_t bytes = 0;
            for (const std::string& s : names) bytes += s.size() + 1;
            std::printf(
                "peak memory at %d entries: names %.1f MB; stampit *.* %.1f MB (find+touch "
                "%.1f MB), flagscan *.* %.1f MB (ls -alU %.1f MB)\n",
                n, bytes / 1e6, peak_kb({stampit, "*.*", "12-25-91", "9:00"}, dir) / 1e3,
                peak_kb(find_touch, dir) / 1e3, peak_kb({flagscan, "*.*"}, dir) / 1e3,
                peak_kb({"ls", "-alU"}, dir) / 1e3);
        }
        std::filesystem::remove_all(dir);
        if (!short_dir.empty()) std::filesystem::remove_all(short_dir);
    }
    std::filesystem::remove_all(cache_home);
    for (size_t i = 1; i < view_per_name.size(); ++i)
        std::printf("8.3 view: time a name grows %.2f x from %d to %d names (goal 1.25 x)\n",
                    view_per_name[i] / view_per_name[i - 1], view_sizes[i - 1], view_sizes[i]);
    if (FILE* la = std::fopen("/proc/loadavg", "r")) {
        char buf[128] = "";
        if (std::fgets(buf, sizeof buf, la)) std::printf("load average at end: %s", buf);
        std::fclose(la);
    }
    return 0;
}
