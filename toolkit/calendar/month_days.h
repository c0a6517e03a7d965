// The shared month-length table and the letter folding of the calendar
// module (private to it).
#pragma once

#include <cstdint>

namespace calendar_detail {

// Index 0 stands for no month; February is its common-year 28 (a leap year's
// 29 is worked out where it is needed, from leap_day).
inline constexpr int16_t month_days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

inline bool is_julian(char cal) {
    return cal == 'J' || cal == 'j';
}

// [0, 1]: year rem 4 = 0 and (Julian, or rem 100 != 0, or rem 400 = 0).
// Arithmetic, not a branch: years come in no predictable order.
inline uint32_t leap_day(int32_t year, bool julian) {
    // A multiple of 100 is one of 400 exactly when it is one of 16: low bits.
    uint32_t mask = !julian && year % 100 == 0 ? 15 : 3;
    uint32_t low_bits = static_cast<uint32_t>(year) & mask;
    return (low_bits - 1) >> 31;  // 1 exactly when low_bits is 0
}

inline bool leap(int32_t year, bool julian) {
    return leap_day(year, julian) != 0;
}

// Days in month m of a year whose February has 28 + feb_extra, feb_extra in
// [0, 1]; rows of 16 so that picking the row is a shift, and 0 beyond month
// 12, so that one look-up and one comparison check a month and day.
struct MonthLengths {
    int16_t by_feb_extra[2][16];
};

constexpr MonthLengths month_lengths_for() {
    MonthLengths l{};
    for (int m = 0; m <= 12; ++m) {
        l.by_feb_extra[0][m] = month_days[m];
        l.by_feb_extra[1][m] = static_cast<int16_t>(month_days[m] + (m == 2 ? 1 : 0));
    }
    return l;
}

inline constexpr MonthLengths month_lengths = month_lengths_for();

// Days in month m in [0, 15] (0 for none of the twelve) of a year with feb_extra.
inline int month_length_in(uint32_t m, uint32_t feb_extra) {
    return month_lengths.by_feb_extra[feb_extra][m];
}

}  // namespace calendar_detail
