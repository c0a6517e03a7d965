// The day-number conversions themselves (private to the module).  They are
// inline so that a call with a constant calendar letter compiles down to the
// arithmetic of that one calendar.
//
// Both directions follow the same plan: every floored division of the steps
// is taken on a value shifted by a whole number of 400-year cycles, which
// makes it non-negative, so the plain unsigned division gives the floor; the
// shift is then taken back out of the result exactly.  Divisions by the
// cycle lengths are multiplications by constants (the compiler's, or
// div_upto's where the range of the dividend is known).  Intermediates are
// 64 bits wide where a 32-bit year or day number could overflow them, so that
// results the record's 32-bit fields cannot hold are told apart, not wrapped;
// years near year 0, where 32 bits provably suffice, are summed in 32 bits.
//
// February in the shared month_days table is set for the year and restored
// on every path, as the table's users expect; the month sums themselves come
// from constant tables of the common year plus the extra day just given to
// February, so the table is not read back after February is written.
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
// February is set to 28 + feb_extra (0 or 1): only February varies, so the
// running sum of a common year, plus feb_extra from February on.  Both rows
// are worked out here, so the sum is one look-up without a test on m (months
// come in no predictable order).
struct MonthEnds {
    int16_t by_feb_extra[2][16];  // rows of 16, so picking the row is a shift
};

constexpr MonthEnds month_ends_for() {
    MonthEnds e{};
    for (int m = 0; m <= 12; ++m) {
        e.by_feb_extra[0][m] = common_end[m];
        e.by_feb_extra[1][m] = static_cast<int16_t>(common_end[m] + (m >= 2 ? 1 : 0));
    }
    return e;
}

inline constexpr MonthEnds month_ends = month_ends_for();

// The month of day n (0..366) of a year whose February has 28 + feb_extra
// days: the first month whose end in month_ends reaches n; day 366 of a
// common year gives 13, the carry into the next year.  Rows of 384, so
// picking the row is a shift and an add.
struct MonthOfDay {
    uint8_t by_feb_extra[2][384];
};

constexpr MonthOfDay month_of_day_for() {
    MonthOfDay t{};
    for (int f = 0; f <= 1; ++f) {
        int m = 0;
        for (int n = 0; n <= 366; ++n) {
            while (m <= 12 && month_ends.by_feb_extra[f][m] < n) ++m;
            t.by_feb_extra[f][n] = static_cast<uint8_t>(m);
        }
    }
    return t;
}

inline constexpr MonthOfDay month_of_day = month_of_day_for();

inline uint32_t days_through(uint32_t m, uint32_t feb_extra) {
    return static_cast<uint32_t>(month_ends.by_feb_extra[feb_extra][m]);
}

// x / d for every x <= max as one multiplication and a shift.  With
// m = ceil(2^s / d) and e = m d - 2^s, x m / 2^s = x / d + x e / (d 2^s); the
// fraction of x / d is at most (d - 1) / d, so the floor stays that of x / d
// as long as x e < 2^s.  The smallest such s, with x m within 64 bits.
struct MulShift {
    uint64_t mul;
    int shift;
};

constexpr MulShift mul_shift_for(uint64_t d, uint64_t max) {
    for (int s = 0; s < 64; ++s) {
        uint64_t m = ((uint64_t{1} << s) + d - 1) / d;
        uint64_t e = m * d - (uint64_t{1} << s);
        if (m > UINT64_MAX / (max + 1)) break;
        if (max * e < (uint64_t{1} << s)) return {m, s};
    }
    return {0, -1};
}

template <uint64_t d, uint64_t max>
inline uint64_t div_upto(uint64_t x) {
    constexpr MulShift ms = mul_shift_for(d, max);
    static_assert(ms.shift >= 0, "no multiplier for this range");
    return (x * ms.mul) >> ms.shift;
}

// Days from 1 January of year 1 to 1 January of year y1 + 1, for y1 >= 0:
// 365 a year, plus a leap day every 4 years, less one every 100 and back one
// every 400 for the Gregorian calendar.
template <bool julian, class U>
constexpr U days_before_year(U y1) {
    U n = 365 * y1 + y1 / 4;
    if (!julian) {
        U centuries = y1 / 100;
        n += centuries / 4 - centuries;  // floor(floor(y1 / 100) / 4) = floor(y1 / 400)
    }
    return n;
}

// Any 32-bit year - 1, shifted by this many years (a multiple of 400, so
// every remainder by 4, 100 and 400 stays the same), is non-negative.
inline constexpr int64_t year_shift = int64_t{400} * 5368710;
static_assert(year_shift >= -(static_cast<int64_t>(INT32_MIN) - 1));

// Years from -near_years to near_years have day numbers well inside 32 bits
// (366 days a year at most: 366 * 2^22 + 577736 < 2^31).  For them y - 1 is
// shifted by near_shift, a multiple of 400 as well, and the whole sum fits an
// unsigned 32-bit value (365 (near_shift + near_years) < 2^32), so it is done
// in 32 bits; wrapping there is harmless, since the true result fits.
inline constexpr uint32_t near_years = uint32_t{1} << 22;
inline constexpr uint32_t near_shift = 400 * 10486;
static_assert(near_shift >= near_years + 1 && near_shift % 400 == 0);
static_assert(uint64_t{365} * (near_shift + near_years) + (near_shift + near_years) / 4 <
              (uint64_t{1} << 32));
static_assert(int64_t{366} * near_years + epoch_offset + 2 < INT32_MAX);

// The day number of d, m, y, or false when the date is not valid or its day
// number does not fit in 32 bits.  Sets February for y and restores it
// before returning, on every path.
template <bool julian>
inline bool daynum_from(int32_t y, int m, int d, int32_t* daynum) {
    set_february(y, julian);
    if (m < 1 || m > 12 || d < 1 || d > month_days[m]) {
        reset_february();
        return false;
    }
    // What set_february just added to February, without reading it back.
    uint32_t feb_extra = leap_day(y, julian);
    // The days of the months before m, and d; for 'J' less 2.
    uint32_t in_year = days_through(static_cast<uint32_t>(m - 1), feb_extra) +
                       static_cast<uint32_t>(d) - (julian ? 2 : 0);
    bool fits = true;
    // 365 (y - 1) + floor((y - 1) / 4), for 'G' + floor((y - 1) / 400) -
    // floor((y - 1) / 100), with y - 1 shifted to be non-negative.
    if (static_cast<uint32_t>(y) + near_years <= 2 * near_years) [[likely]] {
        uint32_t y1 = static_cast<uint32_t>(y) - 1 + near_shift;
        uint32_t n = days_before_year<julian>(y1) - days_before_year<julian>(near_shift);
        *daynum = static_cast<int32_t>(n + in_year - epoch_offset);
    } else {
        uint64_t y1 = static_cast<uint64_t>(static_cast<int64_t>(y) - 1 + year_shift);
        int64_t n = static_cast<int64_t>(days_before_year<julian>(y1)) -
                    static_cast<int64_t>(days_before_year<julian>(uint64_t{year_shift}));
        n += static_cast<int32_t>(in_year) - epoch_offset;
        fits = n >= INT32_MIN && n <= INT32_MAX;
        if (fits) *daynum = static_cast<int32_t>(n);
    }
    reset_february();
    return fits;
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
    uint32_t n = static_cast<uint32_t>(shifted - q * c400);  // 0 <= n < c400
    uint32_t q100 = 0, q4 = 0, extra = 0;
    bool year_end = false;
    if (n != 0) [[likely]] {
        q100 = static_cast<uint32_t>(div_upto<c100, c400 - 1>(n));
        n -= q100 * c100;
        // The last day of a 400-year cycle, or 1 January after a Gregorian
        // century year: the count of whole centuries overshoots by a day.
        year_end = n == 0 && !julian;
        if (n != 0) [[likely]] {
            q4 = static_cast<uint32_t>(div_upto<1461, c100 - 1>(n));
            n -= q4 * 1461;
            if (n != 0) [[likely]] {
                // Up to three common years of 365 days, the steps of a loop
                // that stops once n <= 365, taken at once: n is 1..1460
                // here, so (n - 1) / 365 is 0 for n <= 365 and at most 3.
                extra = static_cast<uint32_t>(div_upto<365, 1459>(n - 1));
                n -= 365 * extra;
            }
        }
    }
    // 400 q + 100 q100 + 4 q4 + extra, less the shift.
    int32_t q400 = static_cast<int32_t>(static_cast<int64_t>(q) - cycles);
    int32_t y = 4 * (25 * (4 * q400 + static_cast<int32_t>(q100)) + static_cast<int32_t>(q4)) +
                static_cast<int32_t>(extra);
    if (year_end) {
        n = 366;
    } else {
        ++y;
        ++n;
    }
    // n is the day of year y from 1; day 366 of a common year carries over.
    // The month is the first whose end in the table reaches n.
    set_february(y, julian);
    uint32_t feb_extra = leap_day(y, julian);  // what February just got, not read back
    uint32_t m = month_of_day.by_feb_extra[feb_extra][n];
    n -= days_through(m - 1, feb_extra);
    if (m == 13) [[unlikely]] {
        m = 1;
        ++y;
    }
    reset_february();
    *year = y;
    *month = static_cast<int16_t>(m);
    *day = static_cast<int16_t>(n);
}

}  // namespace calendar_detail
