// Result texts built piece by piece, without the formatted-output
// machinery: a batch of conversions spends most of its time writing them.
// The pieces give what "%s", "%d", "%2d" and "%02d" give.
#pragma once

#include <cstdint>
#include <cstring>

namespace quenvar {

struct TextBuild {
    char* at;
    char* end;  // the last byte, kept for the terminating zero
};

inline TextBuild text_build(char* out, int n) {
    return TextBuild{out, out + (n > 0 ? n - 1 : 0)};
}

inline void build_char(TextBuild& b, char c) {
    if (b.at < b.end) *b.at++ = c;
}

// n bytes of s, or as many as there is room for.
inline void build_bytes(TextBuild& b, const char* s, int n) {
    int room = static_cast<int>(b.end - b.at);
    if (n > room) n = room;
    for (int i = 0; i < n; ++i) b.at[i] = s[i];
    if (n > 0) b.at += n;
}

// The length of a constant text is known where this is inlined.
inline void build_text(TextBuild& b, const char* s) {
    build_bytes(b, s, static_cast<int>(std::strlen(s)));
}

// n copies of c, or as many as there is room for.
inline void build_fill(TextBuild& b, char c, int n) {
    int room = static_cast<int>(b.end - b.at);
    if (n > room) n = room;
    for (int i = 0; i < n; ++i) b.at[i] = c;
    if (n > 0) b.at += n;
}

// v in at least width columns: blanks before the sign, or with fill '0'
// zeros after it.
inline void build_int(TextBuild& b, int64_t v, int width = 0, char fill = ' ') {
    // Most numbers of a result (places, days, tzolkin numbers) have one or
    // two digits: written straight in when there is room for two bytes.
    if (v >= 0 && v < 100 && width <= 2 && b.end - b.at >= 2) {
        if (v >= 10)
            *b.at++ = static_cast<char>('0' + v / 10);
        else if (width == 2)
            *b.at++ = fill;
        *b.at++ = static_cast<char>('0' + v % 10);
        return;
    }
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
