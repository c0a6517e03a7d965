// The shared month-length table and the letter folding of the calendar
// module (private to it).
#pragma once

#include <cstdint>

namespace calendar_detail {

// Index 0 stands for no month; February is 28 except while a conversion runs.
extern int16_t month_days[13];

inline bool is_julian(char cal) {
    return cal == 'J' || cal == 'j';
}

// The rule: year rem 4 = 0 and (Julian, or year rem 100 != 0, or year rem
// 400 = 0), with remainders of the truncating division.  For a multiple of
// 100, a multiple of 400 is the same as a multiple of 16 (100 k is a multiple
// of 16 exactly when k is one of 4), and a multiple of 16 or of 4 is a test of
// the low bits, for negative years too.  The answer is 1 or 0.
//
// It is arithmetic, not a comparison, on purpose: years come in no
// predictable order, and a comparison invites the compiler to split the code
// that follows into a leap-year and a common-year branch.  (low_bits - 1) >> 31
// is 1 exactly when low_bits is 0.
inline uint32_t leap_day(int32_t year, bool julian) {
    uint32_t mask = !julian && year % 100 == 0 ? 15 : 3;
    uint32_t low_bits = static_cast<uint32_t>(year) & mask;
    return (low_bits - 1) >> 31;
}

inline bool leap(int32_t year, bool julian) {
    return leap_day(year, julian) != 0;
}

inline void set_february(int32_t year, bool julian) {
    month_days[2] = static_cast<int16_t>(28 + leap_day(year, julian));
}
inline void reset_february() {
    month_days[2] = 28;
}

}  // namespace calendar_detail
