// Result texts built piece by piece, without the formatted-output
// machinery: a batch of conversions spends most of its time writing them.
// The pieces give what "%s", "%d", "%2d" and "%02d" give.
#pragma once

#include <cstdint>

namespace quenvar {

struct TextBuild {
    char* at;
    char* end;  // the last byte, kept for the terminating zero
};

inline TextBuild text_build(char* out, int n) {
    return TextBuild{out, out + (n > 0 ? n - 1 : 0)};
}

inline void build_text(TextBuild& b, const char* s) {
    while (*s && b.at < b.end) *b.at++ = *s++;
}

inline void build_char(TextBuild& b, char c) {
    if (b.at < b.end) *b.at++ = c;
}

// v in at least width columns: blanks before the sign, or with fill '0'
// zeros after it.
inline void build_int(TextBuild& b, int64_t v, int width = 0, char fill = ' ') {
    char digits[24];
    int len = 0;
    uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
        digits[len++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    int pad = width - len - (v < 0 ? 1 : 0);
    if (fill != '0')
        for (; pad > 0; --pad) build_char(b, ' ');
    if (v < 0) build_char(b, '-');
    for (; pad > 0; --pad) build_char(b, '0');
    while (len > 0) build_char(b, digits[--len]);
}

// Ends the text; answers its length.
inline int build_end(TextBuild& b, char* out) {
    *b.at = 0;
    return static_cast<int>(b.at - out);
}

}  // namespace quenvar
