// A text built piece by piece in a room of fixed size, without the
// formatted-output machinery: a batch of conversions spends most of its
// time writing its results.  The pieces give what "%s", "%d", "%2d" and
// "%02d" give, and numbers with "," between groups of three digits; each
// is cut where the room ends.
#pragma once

#include <cstdint>
#include <cstring>

#include "toolkit/text/number_text.h"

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

// A room of n bytes at out, its terminator included, whose text starts at
// column column of its line.
inline TextBuild text_build(char* out, int n, int column = 0) {
    return TextBuild{out, out + (n > 0 ? n - 1 : 0), out, column};
}

inline int build_room(const TextBuild& b) {
    return static_cast<int>(b.end - b.at);
}

inline void build_char(TextBuild& b, char c) {
    if (b.at < b.end) *b.at++ = c;
}

// n bytes of s, or as many as there is room for.  The whole is copied
// apart from the cut, so that a length known where this is inlined (that of
// a constant text) makes the copy a few moves.
inline void build_bytes(TextBuild& b, const char* s, int n) {
    if (n <= 0) return;
    int room = build_room(b);
    if (n > room) {
        std::memcpy(b.at, s, static_cast<size_t>(room));
        b.at += room;
        return;
    }
    std::memcpy(b.at, s, static_cast<size_t>(n));
    b.at += n;
}

inline void build_text(TextBuild& b, const char* s) {
    build_bytes(b, s, static_cast<int>(std::strlen(s)));
}

// n copies of c, or as many as there is room for.
inline void build_fill(TextBuild& b, char c, int n) {
    int room = build_room(b);
    if (n > room) n = room;
    if (n <= 0) return;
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

// The column of the line being built that the next byte goes to.
inline int build_column(const TextBuild& b) {
    return b.line_column + static_cast<int>(b.at - b.line);
}

// Blanks up to column col of the line being built.
inline void build_to_column(TextBuild& b, int col) {
    build_fill(b, ' ', col - build_column(b));
}

// The magnitude of v, in unsigned arithmetic so that INT64_MIN works too.
inline uint64_t magnitude(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Writers of the pieces of a line, for a builder that has made sure of room
// for the most its line takes: each writes straight at p and answers the
// byte after its piece.  A builder with less room than that builds its line
// whole into a spare room through build_cut, which copies as much of it as
// b's room holds: a line is cut where the room ends.
template <int most, typename Build>
void build_cut(TextBuild& b, Build build) {
    char spare[most + 1];
    TextBuild whole = text_build(spare, most + 1, build_column(b));
    build(whole);
    build_bytes(b, spare, static_cast<int>(whole.at - spare));
}

// The widest field put_int is given, and the most it writes then: a number
// below 10,000 may write three bytes past its digits.
inline constexpr int int_width_most = 20;  // "-9223372036854775808"
inline constexpr int int_most = int_width_most + 3;

// Any v in at least width columns: blanks before the sign, or with fill '0'
// zeros after it.
char* put_any_int(char* p, int64_t v, int width, char fill);

// n in [0, 100) in at least width (at most 2) columns, fill before a single
// digit in two; writes two bytes.  Most numbers of a result (places, days,
// tzolkin numbers) are such.
inline char* put_below_100(char* p, int n, int width, char fill) {
    uint32_t pair = digit_pair(static_cast<unsigned>(n));
    char tens = static_cast<char>(pair), ones = static_cast<char>(pair >> 8);
    bool two_columns = width == 2;
    // One digit comes as often as two, so the first byte is picked by an
    // index rather than a branch: the tens, or below 10 the fill in two
    // columns and else the digit itself, whose second byte then goes to
    // what follows.
    const char first[2] = {tens, two_columns ? fill : ones};
    int one_digit = n < 10 ? 1 : 0;
    p[0] = first[one_digit];
    p[1] = ones;
    return p + 2 - (two_columns ? 0 : one_digit);
}

// v in at least width columns, as put_any_int.
inline char* put_int(char* p, int64_t v, int width = 0, char fill = ' ') {
    if (static_cast<uint64_t>(v) < 100 && width <= 2)
        return put_below_100(p, static_cast<int>(v), width, fill);
    uint64_t mag = magnitude(v);
    if (mag < 10000 && width <= 1) {  // years
        *p = '-';                     // kept only for a negative v
        return short_digits(static_cast<unsigned>(mag), p + (v < 0 ? 1 : 0));
    }
    return put_any_int(p, v, width, fill);
}

// The same pieces appended to a text being built, each cut where the room
// ends: v in at least width columns, and v as 1,234,567 behind a "-" when
// negative, with blanks before it up to width columns.
void build_int_cut(TextBuild& b, int64_t v, int width, char fill);
inline void build_int(TextBuild& b, int64_t v, int width = 0, char fill = ' ') {
    if (width > int_width_most || build_room(b) < int_most) return build_int_cut(b, v, width, fill);
    b.at = put_int(b.at, v, width, fill);
}
void build_grouped_magnitude(TextBuild& b, uint64_t mag, bool negative, int width = 0);
inline void build_grouped(TextBuild& b, int64_t v, int width = 0) {
    build_grouped_magnitude(b, magnitude(v), v < 0, width);
}

// Ends the text; answers its length.
inline int build_end(TextBuild& b, char* out) {
    *b.at = 0;
    return static_cast<int>(b.at - out);
}

}  // namespace quenvar
