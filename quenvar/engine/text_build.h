// Result texts built piece by piece, without the formatted-output
// machinery: a batch of conversions spends most of its time writing them.
// The pieces give what "%s", "%d", "%2d" and "%02d" give, and numbers with
// "," between groups of three digits.  Each piece checks the room once and
// then writes its bytes straight in; a piece that does not fit is cut where
// the room ends.
#pragma once

#include <cstdint>
#include <cstring>

namespace quenvar {

struct TextBuild {
    char* at;
    char* end;  // the last byte, kept for the terminating zero
    // The start of the line being built, or of the text when it goes on a
    // line begun elsewhere, and the column that start stands at; a line end
    // moves them.
    char* line;
    int line_column;
};

inline TextBuild text_build(char* out, int n, int column = 0) {
    return TextBuild{out, out + (n > 0 ? n - 1 : 0), out, column};
}

inline int build_room(const TextBuild& b) {
    return static_cast<int>(b.end - b.at);
}

inline void build_char(TextBuild& b, char c) {
    if (b.at < b.end) *b.at++ = c;
}

// n bytes of s, or as many as there is room for.
void build_bytes_cut(TextBuild& b, const char* s, int n);
inline void build_bytes(TextBuild& b, const char* s, int n) {
    if (n < 0 || n > build_room(b)) return build_bytes_cut(b, s, n);
    // A constant n (a text whose length is known where this is inlined)
    // makes the copy a few moves.
    std::memcpy(b.at, s, static_cast<size_t>(n));
    b.at += n;
}

// The length of a constant text is known where this is inlined.
inline void build_text(TextBuild& b, const char* s) {
    build_bytes(b, s, static_cast<int>(std::strlen(s)));
}

// n copies of c, or as many as there is room for.
inline void build_fill(TextBuild& b, char c, int n) {
    if (n <= 0) return;
    int room = build_room(b);
    if (n > room) n = room;
    std::memset(b.at, c, static_cast<size_t>(n));
    b.at += n;
}

// A line end; the text after it starts at column 0.
inline void build_line_end(TextBuild& b) {
    if (b.at == b.end) return;
    *b.at++ = '\n';
    b.line = b.at;
    b.line_column = 0;
}

// Blanks up to column col of the line being built.
inline void build_to_column(TextBuild& b, int col) {
    build_fill(b, ' ', col - b.line_column - static_cast<int>(b.at - b.line));
}

// The number of decimal digits of v (1 for 0).
inline int decimal_digits(uint64_t v) {
    int n = 1;
    for (; v >= 10000; v /= 10000) n += 4;
    return n + (v >= 10) + (v >= 100) + (v >= 1000);
}

// The magnitude of v, in unsigned arithmetic so that INT64_MIN works too.
inline uint64_t magnitude(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Writers for builders that have made sure of room for the most a piece
// can take: each writes straight in and answers the byte after its text.

// The number of decimal digits of a 32-bit value.
inline int decimal_digits32(uint32_t v) {
    if (v < 100000) {
        if (v < 100) return v < 10 ? 1 : 2;
        return v < 1000 ? 3 : v < 10000 ? 4 : 5;
    }
    if (v < 10000000) return v < 1000000 ? 6 : 7;
    return v < 100000000 ? 8 : v < 1000000000 ? 9 : 10;
}

// "00" to "99", and ",000" to ",999": the digits written a pair or a group
// at a time from tables instead of one division each.
struct DigitTables {
    char pairs[100][2];
    char groups[1000][4];
};
constexpr DigitTables make_digit_tables() {
    DigitTables t{};
    for (int i = 0; i < 100; ++i) {
        t.pairs[i][0] = static_cast<char>('0' + i / 10);
        t.pairs[i][1] = static_cast<char>('0' + i % 10);
    }
    for (int i = 0; i < 1000; ++i) {
        t.groups[i][0] = ',';
        t.groups[i][1] = static_cast<char>('0' + i / 100);
        t.groups[i][2] = static_cast<char>('0' + i / 10 % 10);
        t.groups[i][3] = static_cast<char>('0' + i % 10);
    }
    return t;
}
inline constexpr DigitTables digit_tables = make_digit_tables();

// The digits of v ending just before p; answers where they start.
inline char* put_digits_before(char* p, uint32_t v) {
    for (; v >= 100; v /= 100) {
        p -= 2;
        std::memcpy(p, digit_tables.pairs[v % 100], 2);
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, digit_tables.pairs[v], 2);
    } else {
        *--p = static_cast<char>('0' + v);
    }
    return p;
}

// v in at least width columns, as build_int: at most 11 bytes and the
// padding.
inline char* put_int(char* p, int32_t v, int width = 0, char fill = ' ') {
    // Most numbers of a result (places, days, tzolkin numbers) have one or
    // two digits.
    uint32_t small = static_cast<uint32_t>(v);  // a negative v is no small one
    if (small < 100 && width <= 2) {
        if (small >= 10) {
            std::memcpy(p, digit_tables.pairs[small], 2);
            return p + 2;
        }
        if (width == 2) *p++ = fill;
        *p++ = static_cast<char>('0' + small);
        return p;
    }
    uint32_t mag = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    int len = decimal_digits32(mag), sign = v < 0 ? 1 : 0;
    int pad = width - len - sign;
    if (fill != '0')
        for (; pad > 0; --pad) *p++ = ' ';
    if (sign) *p++ = '-';
    for (; pad > 0; --pad) *p++ = '0';
    p += len;
    put_digits_before(p, mag);
    return p;
}

// v as 1,234,567 in at least width columns: at most 14 bytes and the
// padding.
inline char* put_grouped(char* p, int32_t v, int width = 0) {
    uint32_t mag = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    int digits = decimal_digits32(mag);
    int len = digits + (digits - 1) / 3 + (v < 0 ? 1 : 0);
    for (int pad = width - len; pad > 0; --pad) *p++ = ' ';
    p += len;
    // Three digits and their comma at a time from the right.
    char* q = p;
    for (; mag >= 1000; mag /= 1000) {
        q -= 4;
        std::memcpy(q, digit_tables.groups[mag % 1000], 4);
    }
    q = put_digits_before(q, mag);
    if (v < 0) q[-1] = '-';
    return p;
}

inline bool fits32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// v in at least width columns: blanks before the sign, or with fill '0'
// zeros after it.
void build_int_wide(TextBuild& b, int64_t v, int width, char fill);
inline void build_int(TextBuild& b, int64_t v, int width = 0, char fill = ' ') {
    if (fits32(v) && width <= 12 && build_room(b) >= 12) {
        b.at = put_int(b.at, static_cast<int32_t>(v), width, fill);
        return;
    }
    build_int_wide(b, v, width, fill);
}

// The length of a number with its group commas ("-" included when
// negative).
inline int grouped_length(uint64_t mag, bool negative) {
    int digits = decimal_digits(mag);
    return digits + (digits - 1) / 3 + (negative ? 1 : 0);
}

// A number as 1,234,567, behind a "-" when negative, with blanks before it
// up to width columns.
void build_grouped_magnitude(TextBuild& b, uint64_t mag, bool negative, int width = 0);
inline void build_grouped(TextBuild& b, int64_t v, int width = 0) {
    if (fits32(v) && width <= 14 && build_room(b) >= 14) {
        b.at = put_grouped(b.at, static_cast<int32_t>(v), width);
        return;
    }
    build_grouped_magnitude(b, magnitude(v), v < 0, width);
}

// Ends the text; answers its length.
inline int build_end(TextBuild& b, char* out) {
    *b.at = 0;
    return static_cast<int>(b.at - out);
}

}  // namespace quenvar
