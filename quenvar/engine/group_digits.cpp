#include "quenvar/engine/group_digits.h"

#include <cstring>

namespace quenvar {

namespace {

// Writes the grouped digits of v behind prefix (0 or '-'); 27 bytes hold the
// longest result.  The digits are made from the end of a work area, a
// comma before every third, then copied out in one piece.
char* group_into(uint64_t v, char prefix, char* out, int n) {
    char work[32];
    char* p = work + sizeof work;
    int in_group = 0;
    do {
        if (in_group == 3) {
            *--p = ',';
            in_group = 0;
        }
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
        ++in_group;
    } while (v != 0);
    if (prefix) *--p = prefix;
    if (n <= 0) return out;
    size_t len = static_cast<size_t>(work + sizeof work - p);
    if (len > static_cast<size_t>(n - 1)) len = static_cast<size_t>(n - 1);
    std::memcpy(out, p, len);
    out[len] = 0;
    return out;
}

}  // namespace

char* group_digits_u64(uint64_t v, char* out, int n) {
    return group_into(v, 0, out, n);
}

char* group_digits_i64(int64_t v, char* out, int n) {
    // The magnitude is taken in unsigned arithmetic so INT64_MIN works too.
    uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return group_into(mag, v < 0 ? '-' : 0, out, n);
}

}  // namespace quenvar
