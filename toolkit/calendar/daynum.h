// The day-number conversions (private to the module), inline so that a
// constant calendar letter compiles to one calendar's arithmetic.
//   date -> day number: y - 1 shifted by whole 400-year cycles, so unsigned
//     division floors; 64-bit where a 32-bit year could overflow, so a day
//     number that does not fit is told, not wrapped.
//   day number -> date: the same shift within one unsigned 32-bit value.
//   month_days[2] is set for the year and reset on every path; month sums
//     come from the common year plus February's extra day, never read back.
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

// Days of months 1..m, m in [0, 12], with February 28 + feb_extra, feb_extra
// in [0, 1]: one look-up, no test on m (months come in no predictable order).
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

inline uint32_t days_through(uint32_t m, uint32_t feb_extra) {
    return static_cast<uint32_t>(month_ends.by_feb_extra[feb_extra][m]);
}

// Days from 1 January of year 1 to 1 January of year y1 + 1, y1 >= 0.
template <bool julian, class U>
constexpr U days_before_year(U y1) {
    U n = 365 * y1 + y1 / 4;  // a leap day every 4 years
    if (!julian) {            // less one every 100, back one every 400
        U centuries = y1 / 100;
        n += centuries / 4 - centuries;  // floor(floor(y1 / 100) / 4) = floor(y1 / 400)
    }
    return n;
}

// Any 32-bit year - 1 plus this is >= 0; a multiple of 400 keeps every remainder.
inline constexpr int64_t year_shift = int64_t{400} * 5368710;
static_assert(year_shift >= -(static_cast<int64_t>(INT32_MIN) - 1));

// Years in [-near_years, near_years]: day numbers inside 32 bits, so y - 1 +
// near_shift (a multiple of 400) is summed in unsigned 32 bits; the asserts
// below prove the sum fits, so any wrap in between is harmless.
inline constexpr uint32_t near_years = uint32_t{1} << 22;
inline constexpr uint32_t near_shift = 400 * 10486;
static_assert(near_shift >= near_years + 1 && near_shift % 400 == 0);
static_assert(uint64_t{365} * (near_shift + near_years) + (near_shift + near_years) / 4 <
              (uint64_t{1} << 32));
static_assert(int64_t{366} * near_years + epoch_offset + 2 < INT32_MAX);

// The day number of d, m, y; false for an invalid date or a day number
// beyond 32 bits.  February is reset on every path.
template <bool julian>
[[gnu::always_inline]] inline bool daynum_from(int32_t y, int m, int d, int32_t* daynum) {
    set_february(y, julian);
    if (m < 1 || m > 12 || d < 1 || d > month_days[m]) {
        reset_february();
        return false;
    }
    uint32_t feb_extra = leap_day(y, julian);  // [0, 1], what set_february added
    // [0, 365]: days of the months before m, and d; for 'J' less 2.
    uint32_t in_year = days_through(static_cast<uint32_t>(m - 1), feb_extra) +
                       static_cast<uint32_t>(d) - (julian ? 2 : 0);
    bool fits = true;
    // days_before_year(y - 1), y - 1 shifted to be >= 0.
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

// Month m0 in [0, 12] and day d in [1, 31] of day t in [0, 365] of the year,
// February counted as 30 days: month k starts on day (489 k + 8) / 16, day t
// lies in month (67 t + 27) / 2048; m0 = 12 is day 366 of a common year
// carried into the next.  16-bit steps; the check below proves it.
constexpr void month_and_day_30(uint16_t t, uint16_t feb_extra, uint16_t* m0, uint16_t* d) {
    using u16 = uint16_t;
    u16 after_feb = u16(t >= u16(59 + feb_extra));                           // [0, 1]
    u16 t30 = static_cast<u16>(t + (u16(2 - feb_extra) & u16(-after_feb)));  // [0, 367]
    *m0 = static_cast<u16>(u16(t30 * 67 + 27) >> 11);
    *d = static_cast<u16>(t30 - u16(u16(*m0 * 489 + 8) >> 4) + 1);
}

// Every day of both kinds of year, and the carry day, against a walk over the month ends.
constexpr bool month_formulas_hold() {
    for (uint32_t f = 0; f <= 1; ++f) {
        for (uint32_t t = 0; t <= 365; ++t) {
            uint32_t m = 0;  // months before the one holding t
            auto end = [&](uint32_t k) { return common_end[k] + (k >= 2 ? f : 0); };
            while (m < 12 && end(m + 1) <= t) ++m;
            uint32_t want_m0 = m, want_d = t - end(m) + 1;
            if (m == 12) want_d = 1;  // day 366 of a common year
            uint16_t m0 = 0, d = 0;
            month_and_day_30(static_cast<uint16_t>(t), static_cast<uint16_t>(f), &m0, &d);
            if (m0 != want_m0 || d != want_d) return false;
        }
    }
    return true;
}
static_assert(month_formulas_hold());

// The date of day number u + bias, for every 32-bit u (daynum_to_date: the
// sign bit flipped, bias -2^31; jdn_to_date: bias -2^31 - 2299161).  400-,
// 100- and 4-year cycles without branches or look-ups, 16-bit from the
// century on, comparisons as 0/1 masks: loops of it vectorise.  Always
// inlined: the compiler's limit keeps it out of loops otherwise.
template <bool julian, int64_t bias>
[[gnu::always_inline]] inline void date_from(uint32_t u, int32_t* year, int16_t* month,
                                             int16_t* day) {
    using u16 = uint16_t;
    constexpr uint32_t c400 = julian ? 146100 : 146097;  // days in 400 years
    constexpr uint32_t c100 = julian ? 36525 : 36524;    // days in 100 years
    // n = daynum + 577735 (+ 2 for 'J'): 0 on 1 January of year 1; shifted by
    // `cycles` 400-year cycles it is u + offset, offset in [0, c400).
    constexpr int64_t low = bias + epoch_offset - 1 + (julian ? 2 : 0);  // n for u = 0
    constexpr int64_t cycles = (c400 - 1 - low) / c400;
    static_assert(low + cycles * c400 >= 0 && low + cycles * c400 < c400);
    constexpr uint32_t offset = static_cast<uint32_t>(low + cycles * c400);

    uint32_t q = u / c400;
    uint32_t n = u - q * c400 + offset;  // [0, 2 c400): at most one more cycle
    // n < 2^31: the signed comparison is the same, and the one vector code has.
    uint32_t over = static_cast<int32_t>(n) >= static_cast<int32_t>(c400);  // [0, 1]
    q += over;
    n -= c400 & -over;  // [0, c400)
    // [0, 4]; for 'G' n / 36524 is (n / 4) / 9131, in 16 bits.
    u16 q100 = julian ? static_cast<u16>(n / c100) : static_cast<u16>(u16(n >> 2) / u16(c100 / 4));
    u16 n100 = static_cast<u16>(u16(n) - q100 * u16(c100));  // [0, c100]
    // [0, 1]: whole Gregorian centuries, at least one, leave nothing over.
    u16 year_end = julian ? 0 : static_cast<u16>(u16(n >= c100) & u16(n100 == 0));
    u16 q4 = static_cast<u16>(n100 / u16(1461));       // [0, 24]
    u16 n4 = static_cast<u16>(n100 - q4 * u16(1461));  // [0, 1460]
    // [0, 3] common years: (n4 - 1) / 365, none for n4 = 0.
    u16 extra = static_cast<u16>(u16(n4 - u16(n4 != 0)) / u16(365));
    // [0, 365] day of the year; 365 is day 366 under the year-end mark (n4 = 0).
    u16 t = static_cast<u16>(n4 - extra * u16(365) + (365 & -year_end));
    // [1, 400] year within the cycle.
    u16 in400 = static_cast<u16>(q100 * 100 + q4 * 4 + extra + 1 - year_end);

    // [0, 1] leap day, from the cycles: the 4th year of a 4-year cycle, unless
    // it closes a century other than the 4th (q4 = 24, q100 < 3); or the
    // year-end of a whole 400-year cycle (q100 = 4).
    u16 feb_extra = julian ? u16(extra == 3)
                           : static_cast<u16>(u16(q100 == 4) |
                                              (u16(extra == 3) & (u16(q4 != 24) | u16(q100 == 3))));
    month_days[2] = static_cast<int16_t>(28 + feb_extra);
    u16 m0 = 0, d = 0;
    month_and_day_30(t, feb_extra, &m0, &d);
    u16 next_year = u16(m0 == 12);  // [0, 1]: day 366 of a common year
    reset_february();

    // Cycles counted from year 0 fit 16 bits.
    static_assert(cycles < 32768 && int64_t{UINT32_MAX / c400 + 1} - cycles < 32768);
    int16_t q_from0 = static_cast<int16_t>(static_cast<int32_t>(q) - static_cast<int32_t>(cycles));
    *year = static_cast<int32_t>(q_from0) * 400 + static_cast<int16_t>(in400 + next_year);
    *month = static_cast<int16_t>(m0 + 1 - (12 & -next_year));
    *day = static_cast<int16_t>(d);
}

}  // namespace calendar_detail
