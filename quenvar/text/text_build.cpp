#include "quenvar/text/text_build.h"

namespace quenvar {

namespace {

// The digits of v written backwards from p; answers where they start.
char* digits_before(char* p, uint64_t v) {
    for (; v > UINT32_MAX; v /= 10) *--p = static_cast<char>('0' + v % 10);
    // The rest a pair at a time in 32-bit arithmetic, which is quicker.
    return put_digits_before(p, static_cast<uint32_t>(v));
}

// The digits of v with a comma before every third from the right, written
// backwards from p; answers where they start.
char* grouped_before(char* p, uint64_t v) {
    for (; v >= 1000; v /= 1000) {
        p -= 4;
        std::memcpy(p, digit_tables.groups[v % 1000], 4);
    }
    return digits_before(p, v);
}

// The blanks, sign and zeros before a number of len characters in width
// columns, then its text, which lies in [from, to).
void build_number(TextBuild& b, bool negative, int len, int width, char fill, const char* from,
                  const char* to) {
    int pad = width - len - (negative ? 1 : 0);
    if (fill != '0') build_fill(b, ' ', pad);
    if (negative) build_char(b, '-');
    if (fill == '0') build_fill(b, '0', pad);
    build_bytes(b, from, static_cast<int>(to - from));
}

}  // namespace

char* put_int_wide(char* p, int64_t v, int width, char fill) {
    uint64_t mag = magnitude(v);
    int len = decimal_digits(mag), sign = v < 0 ? 1 : 0;
    int pad = width - len - sign;
    if (fill != '0')
        for (; pad > 0; --pad) *p++ = ' ';
    if (sign) *p++ = '-';
    for (; pad > 0; --pad) *p++ = '0';
    p += len;
    digits_before(p, mag);
    return p;
}

char* put_grouped_magnitude(char* p, uint64_t mag, bool negative, int width) {
    int len = grouped_length(mag, negative);
    for (int pad = width - len; pad > 0; --pad) *p++ = ' ';
    p += len;
    char* q = grouped_before(p, mag);
    if (negative) q[-1] = '-';
    return p;
}

void build_bytes_cut(TextBuild& b, const char* s, int n) {
    int room = build_room(b);
    if (n > room) n = room;
    if (n <= 0) return;
    std::memcpy(b.at, s, static_cast<size_t>(n));
    b.at += n;
}

void build_int_wide(TextBuild& b, int64_t v, int width, char fill) {
    uint64_t mag = magnitude(v);
    int len = decimal_digits(mag);
    int pad = width - len - (v < 0 ? 1 : 0);
    if (pad < 0) pad = 0;
    if (pad + (v < 0 ? 1 : 0) + len <= build_room(b)) {
        // Room for all of it: the digits go straight to their place.
        b.at = put_int_wide(b.at, v, width, fill);
        return;
    }
    // Cut where the room ends: the digits made aside first.
    char whole[24];
    char* end = whole + sizeof whole;
    build_number(b, v < 0, len, width, fill, digits_before(end, mag), end);
}

void build_grouped_magnitude(TextBuild& b, uint64_t mag, bool negative, int width) {
    int len = grouped_length(mag, negative);
    int pad = width > len ? width - len : 0;
    if (pad + len <= build_room(b)) {
        b.at = put_grouped_magnitude(b.at, mag, negative, width);
        return;
    }
    // Cut where the room ends; 26 bytes hold the longest digits.
    char whole[32];
    char* end = whole + sizeof whole;
    build_number(b, negative, len - (negative ? 1 : 0), width, ' ', grouped_before(end, mag), end);
}

}  // namespace quenvar
