// flagscan counting 100,000 entries of one directory (it stops at the count,
// past the 100 it lists) against ls -f listing the same directory.
#include <cstdio>

#include "bench/stampit/bench_files.h"

int main() {
    bench::FileTree tree(100000);
    int status = 0;
    double ours = bench::time_run({FLAGSCAN_PATH, "*.*"}, tree.path(), 3, &status);
    double theirs = bench::time_run({"ls", "-f", "."}, tree.path());
    std::printf("100000 entries: flagscan %.3f s, ls -f %.3f s, ratio %.2f\n", ours, theirs,
                ours / theirs);
    return 0;
}
