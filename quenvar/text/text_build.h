// Result texts built piece by piece, without the formatted-output
// machinery: a batch of conversions spends most of its time writing them.
// The pieces give what "%s", "%d", "%2d" and "%02d" give, and numbers with
// "," between groups of three digits.  Each piece checks the room once and
// then writes its bytes straight in; a piece that does not fit is cut where
// the room ends.
#pragma once

#include <bit>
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

// The number of decimal digits of a 32-bit value, from its bit width
// without a branch: bit_width(v) * 1233 / 4096 is the power of ten just
// below v or the one below that, and one comparison tells which.
inline constexpr uint32_t powers_of_ten[10] = {1,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, 1000000000};
inline int decimal_digits32(uint32_t v) {
    v |= 1;                                    // 0 has one digit, as 1 has
    int t = (std::bit_width(v) * 1233) >> 12;  // [0, 9]
    return t + (v >= powers_of_ten[t]);
}

// The length of a number of d digits, [1, 10], with its group commas.
inline constexpr int8_t grouped_digits_length[11] = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 13};

// "00" to "99", and ",000" to ",999": the digits written a pair or a group
// at a time from tables instead of one division each.  Below 10,
// blank_pairs holds " 0" to " 9" as "%2d" writes them, and short_pairs the
// digit followed by a byte that the text after it overwrites.
struct DigitTables {
    char pairs[100][2];
    char blank_pairs[100][2];
    char short_pairs[100][2];
    char groups[1000][4];
};
constexpr DigitTables make_digit_tables() {
    DigitTables t{};
    for (int i = 0; i < 100; ++i) {
        t.pairs[i][0] = static_cast<char>('0' + i / 10);
        t.pairs[i][1] = static_cast<char>('0' + i % 10);
        t.blank_pairs[i][0] = i < 10 ? ' ' : t.pairs[i][0];
        t.blank_pairs[i][1] = t.pairs[i][1];
        t.short_pairs[i][0] = i < 10 ? t.pairs[i][1] : t.pairs[i][0];
        t.short_pairs[i][1] = i < 10 ? ' ' : t.pairs[i][1];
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

// The numbers of a batch of results have one digit as often as two (or
// three as often as four): a branch on their length is mispredicted half
// the time, which costs more than all the arithmetic.  The short writers
// below therefore make every digit, leading zeros included, and drop the
// zeros by a shift or a mask, never by a branch on the value.

// Texts of up to eight bytes are put together in a register: made in
// memory with narrow stores and read back whole, they would wait for the
// stores to drain.  The words hold the text's first byte in their lowest
// byte, as a little-endian machine stores it; elsewhere the writers that
// use them take the byte-wise way.
constexpr bool little_endian = std::endian::native == std::endian::little;

// The two or four bytes of a table entry as a word.
inline uint64_t text_word(const char (&bytes)[2]) {
    uint16_t w;
    std::memcpy(&w, bytes, 2);
    return w;
}
inline uint64_t text_word(const char (&bytes)[4]) {
    uint32_t w;
    std::memcpy(&w, bytes, 4);
    return w;
}
// The text of a followed, k bytes on, by that of b; what passes byte 8 is
// dropped.
inline uint64_t text_join(uint64_t a, int k, uint64_t b) {
    return a | b << (8 * k);
}
// Bytes 0 to k - 1 of w replaced by those of with, k in [0, 8].
inline uint64_t text_replace_front(uint64_t w, uint64_t with, int k) {
    // Two shifts of 4 k each: one of 8 k would be undefined for k = 8.
    uint64_t back = ~uint64_t{0} << (4 * k) << (4 * k);  // over the bytes from k on
    return (w & back) | (with & ~back);
}
// The first n bytes of w's text stored at p: its lowest n bytes, which a
// little-endian machine keeps first.
template <int n>
inline void text_store(char* p, uint64_t w) {
    static_assert(n <= 8);
    std::memcpy(p, &w, n);
}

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

// v in [0, 10000) without leading zeros; writes up to four bytes and
// answers the byte after the digits.
inline char* put_below_10000(char* p, uint32_t v) {
    int len = decimal_digits32(v);
    if constexpr (!little_endian) {
        put_digits_before(p + len, v);
        return p + len;
    }
    uint64_t digits = text_join(text_word(digit_tables.pairs[v / 100]), 2,
                                text_word(digit_tables.pairs[v % 100]));
    text_store<4>(p, digits >> (8 * (4 - len)));  // the leading zeros dropped
    return p + len;
}

// Any v in at least width columns, as put_int.
char* put_int_wide(char* p, int64_t v, int width, char fill);

// v in at least width columns, as build_int: at most 11 bytes and the
// padding, and two bytes even for a number of one digit, four for one of
// three.
inline char* put_int(char* p, int32_t v, int width = 0, char fill = ' ') {
    // Places, days, tzolkin numbers: most numbers of a result are below 100.
    uint32_t u = static_cast<uint32_t>(v);  // a negative v is no small one
    if (u < 100 && width <= 2) {
        const char(*table)[2] = width < 2     ? digit_tables.short_pairs
                                : fill == '0' ? digit_tables.pairs
                                              : digit_tables.blank_pairs;
        std::memcpy(p, table[u], 2);
        return p + (width == 2 ? 2 : 1 + (u >= 10));
    }
    uint32_t mag = v < 0 ? 0u - u : u;
    if (mag < 10000 && width <= 1) {  // years
        *p = '-';                     // kept only for a negative v
        return put_below_10000(p + (v < 0), mag);
    }
    return put_int_wide(p, v, width, fill);
}

// A number as 1,234,567, behind a "-" when negative, with blanks before it
// up to width columns; answers the byte after it.
char* put_grouped_magnitude(char* p, uint64_t mag, bool negative, int width);

// v in [0, 10^7) right-aligned in nine columns, as "  584,283" or
// "1,366,560": the nine bytes made with their leading zeros and commas,
// which then turn to blanks.  Answers the byte after them.
inline char* put_grouped_9(char* p, uint32_t v) {
    if constexpr (!little_endian) return put_grouped_magnitude(p, v, false, 9);
    const char(&low)[4] = digit_tables.groups[v % 1000];
    uint64_t text = text_join(static_cast<uint64_t>('0' + v / 1000000), 1,
                              text_word(digit_tables.groups[v / 1000 % 1000]));
    text = text_join(text, 5, text_word(low));                  // ",ddd,dd", the last digit apart
    int lead = 9 - grouped_digits_length[decimal_digits32(v)];  // [0, 8] blanks before it
    text_store<8>(p, text_replace_front(text, 0x2020202020202020, lead));
    p[8] = low[3];
    return p + 9;
}

// v as 1,234,567 in at least width columns: at most 14 bytes and the
// padding.
inline char* put_grouped(char* p, int32_t v, int width = 0) {
    // The labelled numbers of a result.
    if (width == 9 && static_cast<uint32_t>(v) < 10000000)
        return put_grouped_9(p, static_cast<uint32_t>(v));
    return put_grouped_magnitude(p, magnitude(v), v < 0, width);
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
