/*
 * Formats by peeling three-digit groups off the low end, then writing them back in reverse behind
 * the leading group. The signed forms write "-" and pass the magnitude to the unsigned ones.
 */
#include "toolkit/text/number_text.h"

#include <cstdio>

char* ulong_text_commas(uint32_t value, char* out) {
    // A 32-bit value has at most ten digits, so at most three groups are stored here; the fourth
    // character of each is the terminator.
    char groups[4][4];  // three digits each, least significant first
    int count = 0;
    out[0] = 0;
    while (value >= 1000) {
        std::snprintf(groups[count++], sizeof groups[0], "%03u",
                      static_cast<unsigned>(value % 1000));
        value /= 1000;
    }
    // The leading group is not padded: 1002003 stores "003" and "002", leaves 1, and gives
    // "1,002,003".
    int n = std::snprintf(out, number_text_size, "%u", static_cast<unsigned>(value));
    while (count > 0) {
        out[n++] = ',';
        const char* g = groups[--count];
        out[n++] = g[0];
        out[n++] = g[1];
        out[n++] = g[2];
    }
    out[n] = 0;
    return out;
}

// The magnitude on unsigned arithmetic, so that of -2147483648 is exact.
static uint32_t magnitude(int32_t value) {
    return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

char* long_text_commas(int32_t value, char* out) {
    if (value >= 0) return ulong_text_commas(magnitude(value), out);
    out[0] = '-';
    ulong_text_commas(magnitude(value), out + 1);
    return out;
}

char* ulong_text(uint32_t value, char* out) {
    if (value > 9999) return ulong_text_commas(value, out);
    std::snprintf(out, number_text_size, "%u", static_cast<unsigned>(value));
    return out;
}

char* long_text(int32_t value, char* out) {
    if (value >= 0) return ulong_text(magnitude(value), out);
    out[0] = '-';
    ulong_text(magnitude(value), out + 1);
    return out;
}
