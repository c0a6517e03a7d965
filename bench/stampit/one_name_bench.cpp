// One file named in a directory of 100,000 entries: rowtally and stampit
// on it against wc -l and touch on it, side by side in one run, and the
// time it takes to build the whole 8.3 view of a directory of 10,000 and of
// 100,000 entries (in a name, so that O(n log n) shows as a slow rise).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/stampit/bench_files.h"
#include "platform/host/short_names.h"

namespace {

double view_seconds(const std::vector<std::string>& names) {
    double best = 1e30;
    for (int k = 0; k < 3; ++k) {
        pc::host::ShortView v;
        auto t0 = std::chrono::steady_clock::now();
        pc::host::short_view_build(names, &v);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (s < best) best = s;
    }
    return best;
}

}  // namespace

int main() {
    {
        bench::FileTree tree(100000);
        FILE* f = std::fopen((tree.path() + "/F000001.TXT").c_str(), "w");
        if (f) {
            for (int i = 0; i < 100; ++i) std::fprintf(f, "line %d\r\n", i);
            std::fclose(f);
        }
        const int runs = 20;
        double rt = bench::time_run({ROWTALLY_PATH, "F000001.TXT"}, tree.path(), runs);
        double wc = bench::time_run({"wc", "-l", "F000001.TXT"}, tree.path(), runs);
        double st =
            bench::time_run({STAMPIT_PATH, "F000001.TXT", "12-25-91", "9:00"}, tree.path(), runs);
        double to = bench::time_run({"touch", "-m", "-d", "1991-12-25 09:00", "F000001.TXT"},
                                    tree.path(), runs);
        std::printf("one file of 100,000: rowtally %.2f ms, wc -l %.2f ms, ratio %.2f (goal 3)\n",
                    rt * 1e3, wc * 1e3, rt / wc);
        std::printf("one file of 100,000: stampit %.2f ms, touch %.2f ms, ratio %.2f\n", st * 1e3,
                    to * 1e3, st / to);
        // The same name typed in lower case is not on the host as typed: one
        // listing of the directory's names finds it.
        double lower = bench::time_run({ROWTALLY_PATH, "f000001.txt"}, tree.path(), runs);
        std::printf("typed in lower case: rowtally %.2f ms, ratio to wc -l %.2f\n", lower * 1e3,
                    lower / wc);
    }
    const int sizes[2] = {10000, 100000};
    double per_name[2] = {};
    for (int k = 0; k < 2; ++k) {
        std::vector<std::string> names;
        for (int i = 0; i < sizes[k]; ++i)
            names.push_back("Report number " + std::to_string(i) + ".document");
        double s = view_seconds(names);
        per_name[k] = s / sizes[k] * 1e6;
        std::printf("view of %6d long names: %.1f ms, %.2f us a name\n", sizes[k], s * 1e3,
                    per_name[k]);
    }
    std::printf("time a name grows %.2fx from 10,000 to 100,000 (n log n: %.2fx)\n",
                per_name[1] / per_name[0], std::log(100000.0) / std::log(10000.0));
    return 0;
}
