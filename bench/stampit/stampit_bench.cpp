// stampit on 10,000 and on 100,000 files of one directory against touch on
// the same files (found by find, as stampit finds them by its search), and
// how the ratio grows between the two sizes.
#include <cstdio>

#include "bench/stampit/bench_files.h"

int main() {
    double ratio[2] = {};
    double per_file[2] = {};
    const int sizes[2] = {10000, 100000};
    for (int k = 0; k < 2; ++k) {
        bench::FileTree tree(sizes[k]);
        int status = 0;
        double ours =
            bench::time_run({STAMPIT_PATH, "*.TXT", "12-25-91", "9:"}, tree.path(), 3, &status);
        double theirs = bench::time_run({"find", ".", "-name", "*.TXT", "-exec", "touch", "-m",
                                         "-d", "1991-12-25 09:00", "{}", "+"},
                                        tree.path());
        ratio[k] = ours / theirs;
        per_file[k] = ours / sizes[k] * 1e6;
        std::printf("%7d files: stampit %.3f s, find+touch %.3f s, ratio %.2f (%.2f us a file)\n",
                    sizes[k], ours, theirs, ratio[k], per_file[k]);
    }
    std::printf("ratio growth 10,000 -> 100,000: %.2f; time a file grows %.2fx (1.00 is linear)\n",
                ratio[1] / ratio[0], per_file[1] / per_file[0]);
    // Host names in lower case: each file is opened by the 8.3 name the
    // search shows, which is not spelled so on the host.
    for (int k = 0; k < 2; ++k) {
        bench::FileTree tree(sizes[k], true);
        double ours = bench::time_run({STAMPIT_PATH, "*.TXT", "12-25-91", "9:"}, tree.path(), 3);
        double theirs = bench::time_run({"find", ".", "-name", "*.txt", "-exec", "touch", "-m",
                                         "-d", "1991-12-25 09:00", "{}", "+"},
                                        tree.path());
        per_file[k] = ours / sizes[k] * 1e6;
        std::printf(
            "%7d lower-case names: stampit %.3f s, find+touch %.3f s, ratio %.2f (%.2f us a "
            "file)\n",
            sizes[k], ours, theirs, ours / theirs, per_file[k]);
    }
    std::printf("lower-case names: time a file grows %.2fx (1.00 is linear)\n",
                per_file[1] / per_file[0]);
    return 0;
}
