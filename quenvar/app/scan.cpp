/*
 * Reads numbers and words by moving the caller's pointer past what was taken. scan_int narrows
 * what scan_wide reads and scan_separated repeats scan_int. A failed read changes neither pointer
 * nor output.
 */
#include "quenvar/app/scan.h"

namespace quenvar {

namespace {
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

int scan_wide(const char** p, int64_t* out) {
    constexpr int64_t limit = 1000000000000000000;
    const char* s = *p;
    while (blank(*s)) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (*s < '0' || *s > '9') return 0;
    int64_t v = 0;
    // Exact below limit, limit from there on: v * 10 never passes 64 bits.
    for (; *s >= '0' && *s <= '9'; ++s) v = v >= limit / 10 ? limit : v * 10 + (*s - '0');
    *out = negative ? -v : v;
    *p = s;
    return 1;
}

int scan_int(const char** p, int32_t* out) {
    int64_t v = 0;
    if (!scan_wide(p, &v)) return 0;
    *out = static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
    return 1;
}

int scan_separated(const char* text, char sep, int32_t* out, int count) {
    const char* p = text;
    int got = 0;
    while (got < count) {
        if (!scan_int(&p, &out[got])) break;
        ++got;
        // Stopping before ++p leaves the text after the last wanted number unexamined; "9.9.x"
        // with '.' gives 2.
        if (got == count || *p != sep) break;
        ++p;
    }
    return got;
}

int scan_word(const char** p, char* out, int n) {
    const char* s = *p;
    while (blank(*s)) ++s;
    if (*s == 0) return 0;
    int k = 0;
    // Characters beyond n - 1 are dropped but still passed over, so the next read starts after the
    // whole word; n must be at least 1 for the closing zero.
    for (; *s && !blank(*s); ++s)
        if (k < n - 1) out[k++] = *s;
    out[k] = 0;
    *p = s;
    return 1;
}

int16_t clamp16(int32_t v) {
    return static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
}

}  // namespace quenvar
