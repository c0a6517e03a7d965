#include "toolkit/calendar/daynum.h"

#include <limits>

#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/month_days.h"

namespace calendar_detail {

// floor_div on 64 bits, for intermediates beyond 32 bits; b > 0.
static inline int64_t fdiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a < 0 && a % b != 0) --q;
    return q;
}

// Days from 1 January of year 1 of the Gregorian calendar to day number 0.
static constexpr int64_t epoch_offset = 577736;

bool daynum_of(int32_t y, int m, int d, bool julian, int64_t* daynum) {
    set_february(y, julian);
    if (m < 1 || m > 12 || d < 1 || d > month_days[m]) {
        reset_february();
        return false;
    }
    int64_t y1 = static_cast<int64_t>(y) - 1;
    int64_t n = 365 * y1 + fdiv(y1, 4);
    if (!julian) n += fdiv(y1, 400) - fdiv(y1, 100);
    for (int k = 1; k < m; ++k) n += month_days[k];
    n += d;
    if (julian) n -= 2;
    n -= epoch_offset;
    reset_february();
    *daynum = n;
    return true;
}

void date_of(int64_t daynum, bool julian, int32_t* year, int16_t* month, int16_t* day) {
    const int64_t c400 = julian ? 146100 : 146097;               // days in 400 years
    const int64_t c100 = julian ? 36525 : 36524;                 // days in 100 years
    int64_t n = daynum + (epoch_offset - 1) + (julian ? 2 : 0);  // 0 is 1 January of year 1
    bool year_end = false;

    int64_t q = fdiv(n, c400);
    int64_t y = 400 * q;
    n -= q * c400;  // 0 <= n < c400
    if (n != 0) {
        q = n / c100;
        y += 100 * q;
        n -= q * c100;
        // The last day of a 400-year cycle, or 1 January after a Gregorian
        // century year: the count of whole centuries overshoots by a day.
        year_end = n == 0 && !julian;
        if (n != 0) {
            q = n / 1461;
            y += 4 * q;
            n -= q * 1461;
            for (int i = 0; i < 3 && n > 365; ++i) {
                ++y;
                n -= 365;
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
    int32_t y32 = static_cast<int32_t>(y);
    set_february(y32, julian);
    int m = 1;
    while (m <= 12 && month_days[m] < n) {
        n -= month_days[m];
        ++m;
    }
    if (m == 13) {
        m = 1;
        ++y32;
    }
    reset_february();
    *year = y32;
    *month = static_cast<int16_t>(m);
    *day = static_cast<int16_t>(n);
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
