/*
 * Turns decimal text into integers that saturate instead of overflowing. decimal_read does the
 * parsing for the narrower readers and for decimal_fits, while decimal_whole checks the form
 * alone; decimal_arg requires both checks.
 */
#include "toolkit/text/decimal_read.h"

static constexpr int64_t read_limit = int64_t{1} << 62;

static bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int64_t decimal_read(const char* s) {
    while (is_space(*s)) ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    int64_t v = 0;
    // (2^62 - 9) / 10 is the largest v that can take any further digit without passing 2^62. Once
    // held at read_limit, v is above that bound, so more digits leave it there.
    for (; *s >= '0' && *s <= '9'; ++s)
        v = v > (read_limit - 9) / 10 ? read_limit : v * 10 + (*s - '0');
    return negative ? -v : v;
}

static int64_t clamp(int64_t v, int64_t lo, int64_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

int16_t decimal_read16(const char* s) {
    return static_cast<int16_t>(clamp(decimal_read(s), INT16_MIN, INT16_MAX));
}

int32_t decimal_read32(const char* s) {
    return static_cast<int32_t>(clamp(decimal_read(s), INT32_MIN, INT32_MAX));
}

bool decimal_fits(const char* s, int64_t lo, int64_t hi) {
    int64_t v = decimal_read(s);
    return v >= lo && v <= hi;
}

bool decimal_whole(const char* s) {
    while (is_space(*s)) ++s;
    if (*s == '-' || *s == '+') ++s;
    if (*s < '0' || *s > '9') return false;
    while (*s >= '0' && *s <= '9') ++s;
    while (is_space(*s)) ++s;
    return *s == 0;
}

bool decimal_arg(const char* s, int64_t lo, int64_t hi) {
    return decimal_whole(s) && decimal_fits(s, lo, hi);
}
