#include "platform/byte_scan.h"

#include <cstdint>
#include <cstring>

namespace pc {

namespace {

// A set of byte values: those below Below or above Above that are not
// listed in the exceptions, together with the ones listed as added.  Every
// slot counts: an unused exception holds a value outside both ranges, an
// unused addition a value of the set; the compiler drops what cannot hit.
struct Members {
    uint8_t below, above;  // 0: no low range; 255: no high range
    uint8_t except[3], also[3];
};

constexpr Members cr_or_ctrl_z = {0, 255, {0, 0, 0}, {13, 26, 26}};
constexpr Members non_text = {32, 255, {9, 10, 12}, {0, 0, 0}};
constexpr Members blank_stop = {0, 32, {0, 0, 0}, {10, 10, 10}};

template <const Members& S>
bool in_set(unsigned char c) {
    bool ranged = c < S.below || c > S.above;
    bool out = c == S.except[0] || c == S.except[1] || c == S.except[2];
    bool added = c == S.also[0] || c == S.also[1] || c == S.also[2];
    return (ranged && !out) || added;
}

// Vectors of 32 bytes, which the compiler maps to the processor's widest
// registers.
using Bytes32 = unsigned char __attribute__((vector_size(32)));

bool any_set(const Bytes32& v) {
    uint64_t q[4];
    std::memcpy(q, &v, sizeof q);
    return (q[0] | q[1] | q[2] | q[3]) != 0;
}

// The scan itself, once for every set: a member among the first 16 bytes
// needs no vector step; then 256 bytes a step until a step holds a member,
// whose place the byte loop finds.
template <const Members& S>
[[gnu::always_inline]] inline size_t scan(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; i < n && i < 16; ++i)
        if (in_set<S>(p[i])) return i;
    for (; i + 256 <= n; i += 256) {
        Bytes32 hit = {};
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            Bytes32 a;
            std::memcpy(&a, p + i + 32 * k, sizeof a);
            Bytes32 ranged = (Bytes32)((a < S.below) | (a > S.above));
            Bytes32 out = (Bytes32)((a == S.except[0]) | (a == S.except[1]) | (a == S.except[2]));
            Bytes32 added = (Bytes32)((a == S.also[0]) | (a == S.also[1]) | (a == S.also[2]));
            hit |= (ranged & ~out) | added;
        }
        if (any_set(hit)) break;
    }
    for (; i < n; ++i)
        if (in_set<S>(p[i])) return i;
    return n;
}

// Each set's scan built twice, the wider build chosen at start on
// processors that have it (g++'s multiversioning; clang builds, the fuzz
// targets, take the plain one).
#if defined(__clang__)
#define SCAN_CLONES
#else
#define SCAN_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

SCAN_CLONES size_t scan_cr_or_ctrl_z(const unsigned char* p, size_t n) {
    return scan<cr_or_ctrl_z>(p, n);
}
SCAN_CLONES size_t scan_non_text(const unsigned char* p, size_t n) {
    return scan<non_text>(p, n);
}
SCAN_CLONES size_t scan_blank_stop(const unsigned char* p, size_t n) {
    return scan<blank_stop>(p, n);
}

}  // namespace

size_t byte_scan(const unsigned char* p, size_t n, ByteSet s) {
    switch (s) {
        case ByteSet::cr_or_ctrl_z:
            return scan_cr_or_ctrl_z(p, n);
        case ByteSet::non_text:
            return scan_non_text(p, n);
        case ByteSet::blank_stop:
            return scan_blank_stop(p, n);
    }
    return n;
}

}  // namespace pc
