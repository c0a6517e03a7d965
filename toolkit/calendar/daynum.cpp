#include "toolkit/calendar/daynum.h"

#include <limits>

#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/month_days.h"

namespace calendar_detail {

// floor_div on 64 bits, for the intermediates that 32 bits cannot hold:
// for a >= 0 the ordinary quotient, for a < 0 minus the quotient of |a|, one
// more down when the division leaves a remainder.  b > 0.
static inline int64_t floor_div64(int64_t a, int64_t b) {
    if (a >= 0) return a / b;
    return -(-a / b) - (a % b != 0 ? 1 : 0);
}

// Days from 1 January of year 1 of the Gregorian calendar to day number 0.
static constexpr int64_t epoch_offset = 577736;

// Days before the end of each month of a common year: the running sum of
// month_days with February at 28.  Index 0 is the end of "month 0".
static constexpr int16_t common_end[13] = {0,   31,  59,  90,  120, 151, 181,
                                           212, 243, 273, 304, 334, 365};

// The sum of the month_days entries of months 1 to m (0 <= m <= 12), as the
// table stands now: only February varies, so the running sum of a common year
// plus what the table's February adds.
static inline int64_t days_through(int m) {
    return common_end[m] + (m >= 2) * (month_days[2] - 28);
}

template <bool julian>
static inline bool daynum_from(int32_t y, int m, int d, int64_t* daynum) {
    set_february(y, julian);
    if (m < 1 || m > 12 || d < 1 || d > month_days[m]) {
        reset_february();
        return false;
    }
    int64_t y1 = static_cast<int64_t>(y) - 1;
    int64_t n = 365 * y1 + floor_div64(y1, 4);
    if (!julian) n += floor_div64(y1, 400) - floor_div64(y1, 100);
    n += days_through(m - 1);
    n += d;
    if (julian) n -= 2;
    n -= epoch_offset;
    reset_february();
    *daynum = n;
    return true;
}

bool daynum_of(int32_t y, int m, int d, bool julian, int64_t* daynum) {
    return julian ? daynum_from<true>(y, m, d, daynum) : daynum_from<false>(y, m, d, daynum);
}

template <bool julian>
static inline void date_from(int64_t daynum, int32_t* year, int16_t* month, int16_t* day) {
    constexpr int64_t c400 = julian ? 146100 : 146097;           // days in 400 years
    constexpr int64_t c100 = julian ? 36525 : 36524;             // days in 100 years
    int64_t n = daynum + (epoch_offset - 1) + (julian ? 2 : 0);  // 0 is 1 January of year 1
    bool year_end = false;

    int64_t q = floor_div64(n, c400);
    int64_t y = 400 * q;
    n -= q * c400;  // 0 <= n < c400
    if (n != 0) {
        q = floor_div64(n, c100);
        y += 100 * q;
        n -= q * c100;
        // The last day of a 400-year cycle, or 1 January after a Gregorian
        // century year: the count of whole centuries overshoots by a day.
        year_end = n == 0 && !julian;
        if (n != 0) {
            q = floor_div64(n, 1461);
            y += 4 * q;
            n -= q * 1461;
            // Up to three common years of 365 days, the steps of a loop that
            // stops once n <= 365, taken at once: n is 1..1460 here, so
            // (n - 1) / 365 is 0 for n <= 365 and never more than 3.
            int64_t extra = (n - 1) / 365;
            y += extra;
            n -= 365 * extra;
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
    int32_t y32 = static_cast<int32_t>(y);
    set_february(y32, julian);
    int m = static_cast<int>((n + 30) / 31);
    m += days_through(m) < n;
    n -= days_through(m - 1);
    if (m == 13) {
        m = 1;
        ++y32;
    }
    reset_february();
    *year = y32;
    *month = static_cast<int16_t>(m);
    *day = static_cast<int16_t>(n);
}

void date_of(int64_t daynum, bool julian, int32_t* year, int16_t* month, int16_t* day) {
    if (julian)
        date_from<true>(daynum, year, month, day);
    else
        date_from<false>(daynum, year, month, day);
}

}  // namespace calendar_detail

static bool fits32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

void date_to_daynum(CalDate* d, char cal) {
    int64_t n = 0;
    if (calendar_detail::daynum_of(d->year, d->month, d->day, calendar_detail::is_julian(cal),
                                   &n) &&
        fits32(n)) {
        d->daynum = static_cast<int32_t>(n);
        d->valid = 1;
    } else {
        d->valid = 0;
    }
}

void daynum_to_date(CalDate* d, char cal) {
    calendar_detail::date_of(d->daynum, calendar_detail::is_julian(cal), &d->year, &d->month,
                             &d->day);
    d->valid = 1;
}

void jdn_to_date(int32_t jdn, CalDate* d, char cal) {
    int64_t n = static_cast<int64_t>(jdn) - jdn_of_daynum0;
    calendar_detail::date_of(n, calendar_detail::is_julian(cal), &d->year, &d->month, &d->day);
    if (fits32(n)) {
        d->daynum = static_cast<int32_t>(n);
        d->valid = 1;
    } else {
        d->valid = 0;
    }
}
