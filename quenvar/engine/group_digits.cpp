#include "quenvar/engine/group_digits.h"

namespace quenvar {

namespace {

// Writes the grouped digits of v behind prefix (0 or '-'); 27 bytes hold the
// longest result.
char* group_into(uint64_t v, char prefix, char* out, int n) {
    char rev[32];
    int len = 0, digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) rev[len++] = ',';
        rev[len++] = static_cast<char>('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v != 0);
    if (prefix) rev[len++] = prefix;
    if (n <= 0) return out;
    int k = 0;
    while (len > 0 && k < n - 1) out[k++] = rev[--len];
    out[k] = 0;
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
