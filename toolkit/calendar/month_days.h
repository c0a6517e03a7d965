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

// Remainders of the truncating division, as the rule is stated; combined
// without branches, since years come in no predictable order.
inline bool leap(int32_t year, bool julian) {
    return (year % 4 == 0) & (julian | (year % 100 != 0) | (year % 400 == 0));
}

inline void set_february(int32_t year, bool julian) {
    month_days[2] = static_cast<int16_t>(28 + (leap(year, julian) ? 1 : 0));
}
inline void reset_february() {
    month_days[2] = 28;
}

}  // namespace calendar_detail
