// Numbers as text with "," between groups of three digits.
#pragma once

#include <cstdint>
#include <cstring>

// The most digits_with_commas writes: "18,446,744,073,709,551,615".
inline constexpr int commas_most = 26;

// The number of decimal digits of value (1 for 0).
inline int decimal_digits(uint64_t value) {
    int digits = 1;
    for (; value >= 10000; value /= 10000) digits += 4;
    return digits + (value >= 10) + (value >= 100) + (value >= 1000);
}

// "00" to "99", for two digits at a time.
struct DigitPairs {
    char text[200];
};
constexpr DigitPairs make_digit_pairs() {
    DigitPairs p{};
    for (int i = 0; i < 100; ++i) {
        p.text[2 * i] = static_cast<char>('0' + i / 10);
        p.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}
inline constexpr DigitPairs digit_pairs = make_digit_pairs();

// The two digits of n in [0, 100), the first in the low byte.
inline uint32_t digit_pair(unsigned n) {
    return static_cast<uint32_t>(static_cast<unsigned char>(digit_pairs.text[2 * n])) |
           static_cast<uint32_t>(static_cast<unsigned char>(digit_pairs.text[2 * n + 1])) << 8;
}

// n in [0, 10000) as plain digits at out, without a terminator; answers
// the byte after them.  Four bytes are written whatever n is: those after
// the digits are left to what follows.
inline char* short_digits(unsigned n, char* out) {
    // One to four digits come alike in a column of numbers, so a branch on
    // their number would be guessed wrong half the time: the four digits
    // are made in a word, first digit lowest, and shifted down over the
    // leading zeros, then stored byte by byte.
    int zeros = int{n < 1000} + int{n < 100} + int{n < 10};
    uint32_t word = digit_pair(n / 100) | digit_pair(n % 100) << 16;
    word >>= 8 * zeros;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(word >> (8 * i));
    return out + 4 - zeros;
}

// ",000" to ",999": a comma and a group of three digits, its zeros kept.
struct CommaGroups {
    char text[1000][4];
};
constexpr CommaGroups make_comma_groups() {
    CommaGroups g{};
    for (int i = 0; i < 1000; ++i) {
        g.text[i][0] = ',';
        g.text[i][1] = static_cast<char>('0' + i / 100);
        g.text[i][2] = static_cast<char>('0' + i / 10 % 10);
        g.text[i][3] = static_cast<char>('0' + i % 10);
    }
    return g;
}
inline constexpr CommaGroups comma_groups = make_comma_groups();

// The comma and group of group in [0, 1000) at out; answers the byte after.
inline char* comma_group(unsigned group, char* out) {
    std::memcpy(out, comma_groups.text[group], 4);
    return out + 4;
}

// The digits of value with a comma before every third from the right
// (999, 1,000, 23,039,999,999), written at out without a terminator;
// answers the byte after them.  Every number text with commas is made here.
// out holds commas_most bytes, which may all be written.
inline char* digits_with_commas(uint64_t value, char* out) {
    if (value > UINT32_MAX) {
        out = digits_with_commas(value / 1000, out);
        return comma_group(static_cast<unsigned>(value % 1000), out);
    }
    // The first group, of one to three digits, then a comma before each
    // further group of three, the groups from independent divisions in
    // 32-bit arithmetic, which costs less.
    auto v = static_cast<uint32_t>(value);
    if (v < 1000) return short_digits(v, out);
    if (v < 1000000) {
        out = short_digits(v / 1000, out);
    } else if (v < 1000000000) {
        out = short_digits(v / 1000000, out);
        out = comma_group(v / 1000 % 1000, out);
    } else {
        out = short_digits(v / 1000000000, out);
        out = comma_group(v / 1000000 % 1000, out);
        out = comma_group(v / 1000 % 1000, out);
    }
    return comma_group(v % 1000, out);
}

// The number of bytes digits_with_commas writes.
inline int commas_length(uint64_t value) {
    int digits = decimal_digits(value);
    return digits + (digits - 1) / 3;
}

// 32-bit numbers, each into out, terminated; each answers out.
// Room for the longest: "-2,147,483,648" and the terminator.
inline constexpr int number_text_size = 15;

char* ulong_text_commas(uint32_t value, char* out);  // 999, 1,000, 4,294,967,295
char* long_text_commas(int32_t value, char* out);    // a "-" in front when negative
char* ulong_text(uint32_t value, char* out);         // plain digits up to 9999
char* long_text(int32_t value, char* out);
