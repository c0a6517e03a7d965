// The day-number conversions (private to the module), inline so that a
// constant calendar letter compiles to one calendar's arithmetic.
//   date -> day number: y - 1 shifted by whole 400-year cycles, so unsigned
//     division floors; 64-bit where a 32-bit year could overflow, so a day
//     number that does not fit is told, not wrapped.
//   day number -> date: the same shift; the centuries from a float estimate
//     that their remainder corrects, the rest in unsigned 32 bits.
//   date -> day number reads the constant month lengths and adds February's
//     extra day of the year itself; month sums come from the common year
//     plus that day.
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
// beyond 32 bits.
template <bool julian>
[[gnu::always_inline]] inline bool daynum_from(int32_t y, int m, int d, int32_t* daynum) {
    uint32_t feb_extra = leap_day(y, julian);  // [0, 1]: 29 February this year
    // A negative m is above 12 unsigned; month 0 is 0 days long.
    uint32_t um = static_cast<uint32_t>(m);
    if (um > 12 || d < 1 || d > month_length_in(um, feb_extra)) return false;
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
    return fits;
}

// Month and day of day t in [0, 365] of a year that starts on 1 March:
// 2141 t + 197913 holds the month (3 to 14, March to February) in its high
// 16 bits and 2141 times the day less one, and a remainder, in its low 16.
// The check below proves it.  The day comes less one: adding the 1 only
// where it is stored in 16 bits lets a loop of it divide in 16-bit lanes.
struct MonthDay {
    uint32_t month, day_less_one;
};
constexpr MonthDay month_and_day_from_march(uint32_t t) {
    uint32_t n = 2141 * t + 197913;
    return {n >> 16, (n & 0xFFFF) / 2141};
}

// Every day of a year from March, 29 February last, against a walk over the
// month lengths.
constexpr bool month_formula_holds() {
    constexpr uint32_t from_march[12] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29};
    uint32_t t = 0;
    for (uint32_t k = 0; k < 12; ++k)
        for (uint32_t day = 1; day <= from_march[k]; ++day, ++t) {
            MonthDay md = month_and_day_from_march(t);
            if (md.month != k + 3 || md.day_less_one + 1 != day) return false;
        }
    return t == 366;
}
static_assert(month_formula_holds());

// The date of day number v + bias, for every 32-bit v (daynum_to_date:
// bias 0; jdn_to_date: bias -2299161).  Years counted from 1 March, so that
// a leap day ends its year, and from a year whole 400-year cycles before
// year 0, so that the day count n is never negative.  Then, as 4 n + 3 over
// c4 (4 times the mean days of a century), the centuries; within one, as
// 4 d + 3 over 1461, the years; then month and day.  All in unsigned 32
// bits without branches or look-ups, so that loops of it vectorise.
// Always inlined: the compiler's limit keeps it out of loops otherwise.
template <bool julian, int64_t bias>
[[gnu::always_inline]] inline void date_from(int32_t v, int32_t* year, int16_t* month,
                                             int16_t* day) {
    constexpr int64_t c4 = julian ? 146100 : 146097;  // days in 400 years
    // Day number + 577735 (+ 2 for 'J') + 306: 0 on 1 March of year 0.
    constexpr int64_t march0 = epoch_offset - 1 + (julian ? 2 : 0) + 306 + bias;
    constexpr int64_t cycles = (c4 - 1 - (march0 + INT32_MIN)) / c4;
    constexpr int64_t shift = march0 + cycles * c4;  // n = v + shift
    static_assert(INT32_MIN + shift >= 0 && INT32_MIN + shift < c4);

    // 4 n + 3 reaches 2^34, so it is kept modulo 2^32: only its remainder
    // by c4, below 2^18, is read from it.  The quotient, the centuries, is
    // estimated in float as v * per_day + start = (4 n + 3) / c4 - 0.05.
    // Both terms are below 2^16 (asserted), so the roundings (of v: 2^6
    // days, 2^-9 after the product; of per_day: 2^-8; of the product: 2^-9;
    // of start: 2^-9; of the sum, below 2^17: 2^-8) total under 0.014:
    // the estimate lies between (4 n + 3) / c4 - 1 and (4 n + 3) / c4, so
    // truncated it is the centuries or one less, and the remainder tells.
    constexpr float per_day = 4.0f / static_cast<float>(c4);
    constexpr float start = static_cast<float>(static_cast<double>(4 * shift + 3) / c4 - 0.05);
    static_assert((int64_t{1} << 33) < (int64_t{1} << 16) * c4 &&
                  4 * shift + 3 < (int64_t{1} << 16) * c4);
    uint32_t centuries =
        static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(v) * per_day + start));
    uint32_t n4 = 4 * (static_cast<uint32_t>(v) + static_cast<uint32_t>(shift)) + 3;
    uint32_t rem = n4 - centuries * static_cast<uint32_t>(c4);  // [0, 2 c4)
    // rem < 2^19: the signed comparison is the same, and the one vector code has.
    uint32_t over = static_cast<int32_t>(rem) >= static_cast<int32_t>(c4);  // [0, 1]
    centuries += over;
    // 4 times the day of the century, plus 3: a century has 36524 or 36525 days.
    uint32_t nc = (rem - (static_cast<uint32_t>(c4) & -over)) | 3;
    // The year of the century and the day of its year from one product
    // (2939745 is 2^32 * 4 / 1461 rounded up, exact over a century's days).
    uint64_t p = uint64_t{2939745} * nc;
    uint32_t in100 = static_cast<uint32_t>(p >> 32);      // [0, 99]
    uint32_t t = static_cast<uint32_t>(p) / 2939745 / 4;  // [0, 365]: day of the year from 1 March
    MonthDay md = month_and_day_from_march(t);
    uint32_t next_year = t >= 306;  // [0, 1]: January and February

    // Modulo 2^32, as the year fits 32 bits.
    *year = static_cast<int32_t>(100 * centuries + in100 + next_year -
                                 static_cast<uint32_t>(400 * cycles));
    *month = static_cast<int16_t>(md.month - (12 & -next_year));
    *day = static_cast<int16_t>(md.day_less_one + 1);
}

}  // namespace calendar_detail
