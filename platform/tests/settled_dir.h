// Waiting until a directory's listing counts as settled: its last change
// lies a step of the coarse clock behind the present reading, as the 8.3
// view's cache and its saved views ask (short_names.h, short_index.h).
#pragma once

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace settled_dir {

// true once it is so; false when the clock did not move past the change
// within two seconds.
inline bool wait_settled(const std::string& dir) {
    timespec step;
    clock_getres(CLOCK_REALTIME_COARSE, &step);
    auto ns = [](const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
    for (int tries = 0; tries < 2000; ++tries) {
        struct stat st;
        timespec now;
        if (::stat(dir.c_str(), &st) != 0) return false;
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (std::max(ns(st.st_mtim), ns(st.st_ctim)) + ns(step) < ns(now)) return true;
        usleep(1000);
    }
    return false;
}

}  // namespace settled_dir
