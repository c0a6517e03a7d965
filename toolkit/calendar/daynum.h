// The day-number conversions themselves (private to the module).  They are
// inline so that a call with a constant calendar letter compiles down to the
// arithmetic of that one calendar.
//
// Both directions follow the same plan: every floored division of the steps
// is taken on a value shifted by a whole number of 400-year cycles, which
// makes it non-negative, so the plain unsigned division gives the floor; the
// shift is then taken back out of the result exactly.  Intermediates are 64
// bits wide where a 32-bit year or day number could overflow them, so that
// results the record's 32-bit fields cannot hold are told apart, not wrapped.
#pragma once

#include <cstdint>

#include "toolkit/calendar/month_days.h"

namespace calendar_detail {

// Days from 1 January of year 1 of the Gregorian calendar to day number 0.
inline constexpr int32_t epoch_offset = 577736;

// Days before the end of each month of a common year: the running sum of
// month_days with February at 28.  Index 0 is the end of "month 0".
inline constexpr int16_t common_end[13] = {0,   31,  59,  90,  120, 151, 181,
                                           212, 243, 273, 304, 334, 365};

// The sum of the month_days entries of months 1 to m (0 <= m <= 12) once
// February is set to 28 + feb_extra: only February varies, so the running sum
// of a common year, plus feb_extra from February on.
inline int32_t days_through(int m, int feb_extra) {
    return common_end[m] + (m >= 2 ? feb_extra : 0);
}

// Days from 1 January of year 1 to 1 January of year y1 + 1, for y1 >= 0:
// 365 a year, plus a leap day every 4 years, less one every 100 and back one
// every 400 for the Gregorian calendar.
template <bool julian>
constexpr uint64_t days_before_year(uint64_t y1) {
    uint64_t n = 365 * y1 + y1 / 4;
    if (!julian) n += y1 / 400 - y1 / 100;
    return n;
}

// Any 32-bit year - 1, shifted by this many years (a multiple of 400, so
// every remainder by 4, 100 and 400 stays the same), is non-negative.
inline constexpr int64_t year_shift = int64_t{400} * 5368710;
static_assert(year_shift >= -(static_cast<int64_t>(INT32_MIN) - 1));

// The day number of d, m, y, or false when the date is not valid.  Sets
// February for y and restores it before returning, on both paths.
template <bool julian>
inline bool daynum_from(int32_t y, int m, int d, int64_t* daynum) {
    set_february(y, julian);
    if (m < 1 || m > 12 || d < 1 || d > month_days[m]) {
        reset_february();
        return false;
    }
    int feb_extra = month_days[2] - 28;
    // 365 (y - 1) + floor((y - 1) / 4), for 'G' + floor((y - 1) / 400) -
    // floor((y - 1) / 100), with y - 1 shifted to be non-negative.
    uint64_t y1 = static_cast<uint64_t>(static_cast<int64_t>(y) - 1 + year_shift);
    int64_t n = static_cast<int64_t>(days_before_year<julian>(y1)) -
                static_cast<int64_t>(days_before_year<julian>(year_shift));
    n += days_through(m - 1, feb_extra) + d;
    if (julian) n -= 2;
    n -= epoch_offset;
    reset_february();
    *daynum = n;
    return true;
}

// Day numbers this far below -2^31 still convert: jdn_to_date reaches them
// for the smallest Julian day numbers.
inline constexpr int64_t lowest_daynum = static_cast<int64_t>(INT32_MIN) - 2299161;

// The date of any day number from lowest_daynum to INT32_MAX.
template <bool julian>
inline void date_from(int64_t daynum, int32_t* year, int16_t* month, int16_t* day) {
    constexpr uint32_t c400 = julian ? 146100 : 146097;  // days in 400 years
    constexpr uint32_t c100 = julian ? 36525 : 36524;    // days in 100 years
    // n = daynum + 577735, + 2 for 'J', is 0 on 1 January of year 1.  Shifted
    // by `cycles` 400-year cycles it is non-negative over the whole range.
    constexpr int64_t cycles = 15000;
    constexpr int64_t start = epoch_offset - 1 + (julian ? 2 : 0);
    static_assert(lowest_daynum + start + cycles * c400 >= 0);
    uint64_t shifted = static_cast<uint64_t>(daynum + start + cycles * c400);

    uint64_t q = shifted / c400;
    int32_t y = static_cast<int32_t>((static_cast<int64_t>(q) - cycles) * 400);
    uint32_t n = static_cast<uint32_t>(shifted - q * c400);  // 0 <= n < c400
    bool year_end = false;
    if (n != 0) {
        uint32_t q100 = n / c100;
        y += static_cast<int32_t>(100 * q100);
        n -= q100 * c100;
        // The last day of a 400-year cycle, or 1 January after a Gregorian
        // century year: the count of whole centuries overshoots by a day.
        year_end = n == 0 && !julian;
        if (n != 0) {
            uint32_t q4 = n / 1461;
            y += static_cast<int32_t>(4 * q4);
            n -= q4 * 1461;
            if (n != 0) {
                // Up to three common years of 365 days, the steps of a loop
                // that stops once n <= 365, taken at once: n is 1..1460
                // here, so (n - 1) / 365 is 0 for n <= 365 and at most 3.
                uint32_t extra = (n - 1) / 365;
                y += static_cast<int32_t>(extra);
                n -= 365 * extra;
            }
        }
    }
    if (year_end) {
        n = 366;
    } else {
        ++y;
        ++n;
    }
    // n is the day of year y from 1; day 366 of a common year carries over.
    // The month is the first whose end in the table reaches n, which is the
    // month n/31 rounded up or the one after it.
    set_february(y, julian);
    int feb_extra = month_days[2] - 28;
    int m = static_cast<int>((n + 30) / 31);
    int32_t nd = static_cast<int32_t>(n);
    m += days_through(m, feb_extra) < nd;
    nd -= days_through(m - 1, feb_extra);
    if (m == 13) {
        m = 1;
        ++y;
    }
    reset_february();
    *year = y;
    *month = static_cast<int16_t>(m);
    *day = static_cast<int16_t>(nd);
}

}  // namespace calendar_detail
