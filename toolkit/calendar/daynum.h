// The day-number conversions themselves (private to the module).  They are
// inline so that a call with a constant calendar letter compiles down to the
// arithmetic of that one calendar.
//
// Date to day number takes every floored division on y - 1 shifted by a
// whole number of 400-year cycles, which makes it non-negative, so the plain
// unsigned division gives the floor; the shift is then taken back out of the
// result exactly.  Intermediates are 64 bits wide where a 32-bit year could
// overflow them, so that results the record's 32-bit fields cannot hold are
// told apart, not wrapped; years near year 0, where 32 bits provably
// suffice, are summed in 32 bits.  Day number to date shifts the same way,
// within one unsigned 32-bit value (see date_from).
//
// February in the shared month_days table is set for the year and restored
// on every path, as the table's users expect; the month sums themselves come
// from constant tables or formulas of the common year plus the extra day just
// given to February, so the table is not read back after February is written.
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

inline uint32_t days_through(uint32_t m, uint32_t feb_extra) {
    return static_cast<uint32_t>(month_ends.by_feb_extra[feb_extra][m]);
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
[[gnu::always_inline]] inline bool daynum_from(int32_t y, int m, int d, int32_t* daynum) {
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

// Month and day of day t (from 0) of a year whose February has 28 +
// feb_extra days, counted as if February had 30: from 1 March on t moves up
// by 2 - feb_extra; then month k (from 0) starts on day (489 k + 8) / 16 and
// day t lies in month (67 t + 27) / 2048.  Both hold up to day 367, where
// month 12 (the 13th, day 1) is the carry of day 366 of a common year into
// the next year; the check below proves them against the month lengths.
// In 16-bit steps (every value here is below 2^16) and comparisons made 0
// or 1, as date_from needs them.
constexpr void month_and_day_30(uint16_t t, uint16_t feb_extra, uint16_t* m0, uint16_t* d) {
    using u16 = uint16_t;
    u16 after_feb = u16(t >= u16(59 + feb_extra));
    u16 t30 = static_cast<u16>(t + (u16(2 - feb_extra) & u16(-after_feb)));
    *m0 = static_cast<u16>(u16(t30 * 67 + 27) >> 11);
    *d = static_cast<u16>(t30 - u16(u16(*m0 * 489 + 8) >> 4) + 1);
}

// Every day of both kinds of year, and the carry day, against a walk over
// the month ends.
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

// The date of day number u + bias, for every 32-bit u.  daynum_to_date passes
// the day number with its sign bit flipped (bias -2^31) and jdn_to_date the
// Julian day number so (bias -2^31 - 2299161): one unsigned value then covers
// each caller's whole range.
//
// The steps are those of the 400-, 100- and 4-year cycles, each written
// without a branch or a table look-up, and from the 100-year step on in
// 16-bit values (everything there is below 2^16): a loop of conversions then
// compiles to vector code.  Comparisons are made 0 or 1 and combined with &,
// | and masks for the same reason.  Always inlined: the compiler's own limit
// keeps it out of loops otherwise.
template <bool julian, int64_t bias>
[[gnu::always_inline]] inline void date_from(uint32_t u, int32_t* year, int16_t* month,
                                             int16_t* day) {
    using u16 = uint16_t;
    constexpr uint32_t c400 = julian ? 146100 : 146097;  // days in 400 years
    constexpr uint32_t c100 = julian ? 36525 : 36524;    // days in 100 years
    // n = daynum + 577735, + 2 for 'J', is 0 on 1 January of year 1.  Shifted
    // by `cycles` 400-year cycles it is u + offset, 0 <= offset < c400.
    constexpr int64_t low = bias + epoch_offset - 1 + (julian ? 2 : 0);  // n for u = 0
    constexpr int64_t cycles = (c400 - 1 - low) / c400;
    static_assert(low + cycles * c400 >= 0 && low + cycles * c400 < c400);
    constexpr uint32_t offset = static_cast<uint32_t>(low + cycles * c400);

    // 400-year cycles: u's remainder plus the offset is below 2 c400, so at
    // most one more cycle is taken out.
    uint32_t q = u / c400;
    uint32_t n = u - q * c400 + offset;
    // (n < 2 c400 < 2^31, so the signed comparison is the same one, and the
    // one vector code has.)
    uint32_t over = static_cast<int32_t>(n) >= static_cast<int32_t>(c400);
    q += over;
    n -= c400 & -over;  // 0 <= n < c400
    // 100-year cycles; for 'G' n / 36524 is (n / 4) / 9131, in 16 bits.
    u16 q100 = julian ? static_cast<u16>(n / c100) : static_cast<u16>(u16(n >> 2) / u16(c100 / 4));
    u16 n100 = static_cast<u16>(u16(n) - q100 * u16(c100));  // true value below 2^16
    // The year-end mark: whole Gregorian centuries, at least one of them
    // (so n != 0), leave nothing over.
    u16 year_end = julian ? 0 : static_cast<u16>(u16(n >= c100) & u16(n100 == 0));
    // 4-year cycles.
    u16 q4 = static_cast<u16>(n100 / u16(1461));
    u16 n4 = static_cast<u16>(n100 - q4 * u16(1461));
    // Up to three common years of 365 days, the steps of a loop that stops
    // once n4 <= 365, taken at once: (n4 - 1) / 365 for n4 = 1..1460, none
    // for n4 = 0.
    u16 extra = static_cast<u16>(u16(n4 - u16(n4 != 0)) / u16(365));
    // t is the day of the year from 0: n4 - 365 extra is the day from 1
    // less one, or day 366 (t = 365) under the year-end mark, where the
    // steps above left n4 = 0.
    u16 t = static_cast<u16>(n4 - extra * u16(365) + (365 & -year_end));
    // The year within the 400 years: 100 q100 + 4 q4 + extra, plus 1 unless
    // the year-end mark is set.
    u16 in400 = static_cast<u16>(q100 * 100 + q4 * 4 + extra + 1 - year_end);

    // set_february for that year.  Its leap indicator is read off the
    // cycles rather than the year number: the fourth year of a 4-year cycle
    // is a leap year unless that cycle closes a Gregorian century other than
    // the fourth (q4 = 24, q100 < 3), and the year-end of a whole 400-year
    // cycle (q100 = 4) is the last day of a year divisible by 400.
    u16 feb_extra = julian ? u16(extra == 3)
                           : static_cast<u16>(u16(q100 == 4) |
                                              (u16(extra == 3) & (u16(q4 != 24) | u16(q100 == 3))));
    month_days[2] = static_cast<int16_t>(28 + feb_extra);
    u16 m0 = 0, d = 0;
    month_and_day_30(t, feb_extra, &m0, &d);
    u16 next_year = u16(m0 == 12);
    reset_february();

    // The cycles counted from year 0 fit 16 bits.
    static_assert(cycles < 32768 && int64_t{UINT32_MAX / c400 + 1} - cycles < 32768);
    int16_t q_from0 = static_cast<int16_t>(static_cast<int32_t>(q) - static_cast<int32_t>(cycles));
    *year = static_cast<int32_t>(q_from0) * 400 + static_cast<int16_t>(in400 + next_year);
    *month = static_cast<int16_t>(m0 + 1 - (12 & -next_year));
    *day = static_cast<int16_t>(d);
}

}  // namespace calendar_detail
