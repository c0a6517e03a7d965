/*
 * Terminated 32-bit forms of digits_with_commas, whose returned end is where the closing zero
 * goes. The signed forms write the "-" themselves and pass on the magnitude.
 */
#include "toolkit/text/number_text.h"

#include <cstdio>

char* ulong_text_commas(uint32_t value, char* out) {
    *digits_with_commas(value, out) = 0;
    return out;
}

// The magnitude on unsigned arithmetic, so that of -2147483648 is exact.
static uint32_t magnitude(int32_t value) {
    return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

char* long_text_commas(int32_t value, char* out) {
    char* p = out;
    if (value < 0) *p++ = '-';
    *digits_with_commas(magnitude(value), p) = 0;
    return out;
}

char* ulong_text(uint32_t value, char* out) {
    if (value > 9999) return ulong_text_commas(value, out);
    std::snprintf(out, number_text_size, "%u", static_cast<unsigned>(value));
    return out;
}

char* long_text(int32_t value, char* out) {
    if (value >= 0) return ulong_text(magnitude(value), out);
    // The limit of 9999 applies to the magnitude, without the sign: -9999 stays plain, -10000
    // becomes "-10,000".
    out[0] = '-';
    ulong_text(magnitude(value), out + 1);
    return out;
}
