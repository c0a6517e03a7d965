// The path normaliser, split and make on any text.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "toolkit/dos/path_normalize.h"
#include "toolkit/dos/path_status.h"

// A negative rc returns before out is read, so a refused path may leave anything there. Otherwise
// the shortest text accepted is a bare root such as "C:\", three characters.
static void check_result(int rc, const char* out) {
    if (rc < 0) return;
    size_t n = std::strlen(out);
    if (n >= static_cast<size_t>(path_size) || n < 3 || out[1] != ':' || out[2] != '\\')
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::power_on_every(65536);  // keeps the disks' request log small
    // Exactly three pieces come back even for empty input, so p[0] to p[2] exist.
    std::vector<std::string> p = fuzzinput::pieces(data, size, 3);
    std::vector<char> a(p[0].begin(), p[0].end());
    a.push_back(0);
    char out[path_size];
    check_result(path_normalize(a.data(), out), out);

    // A fresh copy, so the split sees the input whatever path_normalize did to a.
    std::vector<char> b(p[0].begin(), p[0].end());
    b.push_back(0);
    char drive[path_size], dir[path_size], name[path_size], ext[path_size];
    int rc = path_split(b.data(), drive, dir, name, ext);
    // Room for "C:" and ".TXT" at the longest; dir and name go unchecked.
    if (rc >= 0 && (std::strlen(drive) >= 3 || std::strlen(ext) > 4)) std::abort();

    char made[path_size];
    check_result(path_make(made, p[0].c_str(), p[1].c_str(), p[2].c_str()), made);

    std::vector<char> c(p[1].begin(), p[1].end());
    c.push_back(0);
    std::vector<char> d(p[0].begin(), p[0].end());
    d.push_back(0);
    int same = path_same(d.data(), c.data());
    if (same < -2 || same > 1) std::abort();
    return 0;
}
