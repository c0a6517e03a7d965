#include "toolkit/dos/text_file_scan.h"

#include <cstdint>
#include <cstring>

#include "toolkit/dos/text_file.h"

// The scans look at up to 256 bytes a step, as vectors of 32 that the compiler
// maps to the processor's widest registers; each function is built twice,
// the wider build chosen at start on processors that have it.
using Bytes32 = unsigned char __attribute__((vector_size(32)));

// Function multiversioning as g++ does it; clang's builds (the fuzz targets)
// take the plain one.
#if defined(__clang__)
#define SCAN_CLONES
#else
#define SCAN_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

static bool any_set(const Bytes32& v) {
    uint64_t q[4];
    std::memcpy(q, &v, sizeof q);
    return (q[0] | q[1] | q[2] | q[3]) != 0;
}

SCAN_CLONES size_t text_first_non_text(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; i + 256 <= n; i += 256) {
        Bytes32 bad = {};
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            Bytes32 a;
            std::memcpy(&a, p + i + 32 * k, sizeof a);
            // Below the blank and none of tab, line feed, form feed.
            Bytes32 allowed = (Bytes32)((a == 9) | (a == 10) | (a == 12));
            bad |= (Bytes32)(a < 32) & ~allowed;
        }
        if (any_set(bad)) break;
    }
    for (; i < n; ++i)
        if (!is_text_char(p[i])) return i;
    return n;
}

SCAN_CLONES size_t text_skip_blanks(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {  // short steps: a blank line ends soon
        Bytes32 a, b;
        std::memcpy(&a, p + i, sizeof a);
        std::memcpy(&b, p + i + 32, sizeof b);
        Bytes32 stop = (Bytes32)((a > 32) | (a == 10) | (b > 32) | (b == 10));
        if (any_set(stop)) break;
    }
    for (; i < n; ++i)
        if (p[i] > 32 || p[i] == 10) return i;
    return n;
}
