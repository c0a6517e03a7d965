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

inline void set_february(int32_t year, bool julian) {
    month_days[2] = static_cast<int16_t>(28 + leap_day(year, julian));
}
inline void reset_february() {
    month_days[2] = 28;
}

}  // namespace calendar_detail
