// Long counts converted in batches: `quenvar lc -` against Python's
// convertdate (mayan.to_jd, gregorian.from_jd, julian.from_jd) on the same
// random long counts in the same run, rounds interleaved so that both meet
// the same machine load.  Both read the file and write their results to
// /dev/null; a sample of the answers is compared first.  Rates are given by
// wall-clock and by processor time.
//   convert_bench [count]      (1,000,000 long counts)
// PYTHON names the interpreter that has convertdate (/usr/bin/python3).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const char python_side[] =
    "import sys\n"
    "from convertdate import mayan, gregorian, julian\n"
    "out = sys.stdout.write\n"
    "for line in sys.stdin:\n"
    "    b, k, t, u, d = map(int, line.split('.'))\n"
    "    jd = mayan.to_jd(b, k, t, u, d)\n"
    "    g = gregorian.from_jd(jd)\n"
    "    j = julian.from_jd(jd)\n"
    "    out('%d %d %d %d %d %d %d\\n' % (jd + 0.5, g[0], g[1], g[2], j[0], j[1], j[2]))\n";

struct Times {
    double wall;  // seconds from start to end, -1 when the run failed
    double cpu;   // seconds the processor spent on it, user and system
};

// Runs argv with standard input from a file and standard output to another
// (or /dev/null).  Besides the wall-clock time the processor time is kept:
// on a machine shared with other work it is the steadier of the two.
Times run(const char* const* argv, const std::string& in, const std::string& out) {
    std::fflush(stdout);  // the child would write what is buffered again
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(in.c_str(), "r", stdin) || !freopen(out.c_str(), "w", stdout)) _exit(127);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    double cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                 static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, -1};
    return {s, cpu};
}

std::string read_all(const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The day number and both dates of each of quenvar's blocks, in the
// Python side's line form.
std::string quenvar_as_lines(const std::string& text) {
    std::string lines;
    size_t at = 0;
    for (;;) {
        size_t g = text.find("Gregorian = ", at), j = text.find("J.d.n. = ", at),
               u = text.find("Julian = ", at);
        if (g == std::string::npos || j == std::string::npos || u == std::string::npos) break;
        int gd = 0, jd = 0, gi = 0, ji = 0;
        long gy = 0, jy = 0;
        char gm[4] = "", jm[4] = "", jdn[32] = "";
        // Each date after its weekday: "Gregorian = Fri 21 Dec 2012".
        std::sscanf(text.c_str() + g, "Gregorian = %*3s %d %3s %ld", &gd, gm, &gy);
        std::sscanf(text.c_str() + j, "J.d.n. = %31[0-9,-]", jdn);
        std::sscanf(text.c_str() + u, "Julian = %*3s %d %3s %ld", &jd, jm, &jy);
        for (int m = 0; m < 12; ++m) {
            if (std::string(gm) == months[m]) gi = m + 1;
            if (std::string(jm) == months[m]) ji = m + 1;
        }
        std::string number;
        for (const char* p = jdn; *p; ++p)
            if (*p != ',') number += *p;
        char line[160];
        std::snprintf(line, sizeof line, "%s %ld %d %d %ld %d %d\n", number.c_str(), gy, gi, gd,
                      jy, ji, jd);
        lines += line;
        at = text.find("\n\n", u);
        if (at == std::string::npos) break;
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const char* python = std::getenv("PYTHON") ? std::getenv("PYTHON") : "/usr/bin/python3";
    char dir_template[] = "/tmp/convert_bench.XXXXXX";
    if (!mkdtemp(dir_template)) return 1;
    const std::string dir = dir_template;
    const std::string input = dir + "/longcounts.txt", sample = dir + "/sample.txt",
                      script = dir + "/convertdate_side.py";
    {
        // Long counts from 0.0.0.0.0 to the end of baktun 19, beyond the era.
        std::mt19937_64 gen(20261221);
        std::uniform_int_distribution<long> day(0, 20L * 144000 - 1);
        FILE* f = std::fopen(input.c_str(), "w");
        FILE* s = std::fopen(sample.c_str(), "w");
        FILE* p = std::fopen(script.c_str(), "w");
        if (!f || !s || !p) return 1;
        for (long i = 0; i < count; ++i) {
            long n = day(gen);
            std::fprintf(i < 1000 ? s : f, "%ld.%ld.%ld.%ld.%ld\n", n / 144000, n / 7200 % 20,
                         n / 360 % 20, n / 20 % 18, n % 20);
            if (i < 1000)
                std::fprintf(f, "%ld.%ld.%ld.%ld.%ld\n", n / 144000, n / 7200 % 20, n / 360 % 20,
                             n / 20 % 18, n % 20);
        }
        std::fputs(python_side, p);
        std::fclose(f);
        std::fclose(s);
        std::fclose(p);
    }
    const char* quenvar_argv[] = {QUENVAR_PATH, "lc", "-", nullptr};
    const char* python_argv[] = {python, script.c_str(), nullptr};

    // The same answers first, on a thousand of the long counts.
    const std::string q_out = dir + "/q.txt", p_out = dir + "/p.txt";
    if (run(quenvar_argv, sample, q_out).wall < 0 || run(python_argv, sample, p_out).wall < 0) {
        std::printf("a side failed to run (is convertdate installed for %s?)\n", python);
        return 1;
    }
    std::string q_lines = quenvar_as_lines(read_all(q_out)), p_lines = read_all(p_out);
    if (q_lines != p_lines || q_lines.empty()) {
        std::printf("the two sides disagree on the sample\n");
        return 1;
    }
    std::printf("sample of 1,000 long counts: both sides give the same day numbers and dates\n");

    // The converter's run is short: one run meets the machine in a single
    // moment, slow or quiet, where convertdate's long run meets many.  So
    // each round runs the converter twice before and twice after
    // convertdate, and each side keeps its best over all rounds.
    constexpr int rounds = 5;
    Times best_q{1e9, 1e9}, best_p{1e9, 1e9};
    auto keep_best = [](Times* best, Times t) {
        if (t.wall < best->wall) best->wall = t.wall;
        if (t.cpu < best->cpu) best->cpu = t.cpu;
    };
    auto converter_twice = [&] {
        for (int again = 0; again < 2; ++again) {
            Times q = run(quenvar_argv, input, "/dev/null");
            if (q.wall < 0) return false;
            keep_best(&best_q, q);
        }
        return true;
    };
    for (int round = 0; round < rounds; ++round) {
        if (!converter_twice()) return 1;
        Times p = run(python_argv, input, "/dev/null");
        if (p.wall < 0) return 1;
        keep_best(&best_p, p);
        if (!converter_twice()) return 1;
    }
    const double n = static_cast<double>(count);
    std::printf("%ld long counts, best of %d interleaved rounds (the converter %d runs):\n", count,
                rounds, 4 * rounds);
    std::printf("                     wall-clock               processor time\n");
    std::printf("  quenvar lc -       %10.0f a second (%.3f s)  %10.0f a second (%.3f s)\n",
                n / best_q.wall, best_q.wall, n / best_q.cpu, best_q.cpu);
    std::printf("  convertdate        %10.0f a second (%.3f s)  %10.0f a second (%.3f s)\n",
                n / best_p.wall, best_p.wall, n / best_p.cpu, best_p.cpu);
    std::printf("  ratio              %10.1f                    %10.1f   (goal: at least 30)\n",
                best_p.wall / best_q.wall, best_p.cpu / best_q.cpu);
    std::remove(input.c_str());
    std::remove(sample.c_str());
    std::remove(script.c_str());
    std::remove(q_out.c_str());
    std::remove(p_out.c_str());
    rmdir(dir.c_str());
    return 0;
}
