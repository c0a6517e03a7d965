// Day numbers and the Western calendars: dates of the Gregorian and the
// Julian calendar (both proleptic) to and from a continuous day count.
//
// Day number 0 is 15 October 1582 Gregorian (5 October 1582 Julian), a
// Friday; the Julian day number is the day number + 2299161.  Years are
// astronomical (year 0 is 1 B.C.).  Every operation that takes a calendar
// letter folds it to upper case; 'J' is the Julian calendar and any other
// letter the Gregorian one.  The `_g` forms pass 'G'.
//
// The conversions write the shared month-length table while they run, so
// they are not re-entrant.
#pragma once

#include <cstdint>

#include "toolkit/calendar/daynum.h"

struct CalDate {
    int16_t day;     // 1..31
    int16_t month;   // 1 = January .. 12 = December
    int32_t year;    // astronomical year number
    int32_t daynum;  // day number, recomputed from day, month, year
    int16_t valid;   // 1 when the last conversion found the date valid
};

// Julian day number of day number 0.
inline constexpr int32_t jdn_of_daynum0 = 2299161;
// What date_to_jdn answers for a date that is not valid.
inline constexpr int32_t jdn_invalid = 2147483647;

// The conversions are defined below, inline: with a constant calendar letter
// the call and the choice of calendar disappear at the call site.

// Sets daynum and valid = 1, or only valid = 0 (daynum left as it was).  A
// date whose day number does not fit in 32 bits is not valid.
inline void date_to_daynum(CalDate* d, char cal);
// From daynum sets day, month, year and valid = 1; accepts every day number.
inline void daynum_to_date(CalDate* d, char cal);

inline int date_is_valid(CalDate* d, char cal);
inline int32_t date_to_jdn(CalDate* d, char cal);  // jdn_invalid when not valid
// daynum = jdn - 2299161, then daynum_to_date.  When that day number does not
// fit in 32 bits, day, month and year still get the right date but valid is 0
// and daynum is left as it was.
inline void jdn_to_date(int32_t jdn, CalDate* d, char cal);

int is_leap_year(int32_t year, char cal);
int days_in_year(int32_t year, char cal);
int month_length(int month);                           // 0 outside 1..12, February 28
int days_in_month(int month, int32_t year, char cal);  // -1 outside 1..12
int date_before(CalDate* a, CalDate* b, char cal);
int32_t days_between(CalDate* a, CalDate* b, char cal);  // -1 when either is invalid
int daynum_weekday(int32_t daynum);                      // 0 = Sunday .. 6 = Saturday
int date_weekday(CalDate* d, char cal);                  // -1 when not valid
int date_is_workday(CalDate* d, char cal);
// Quotient rounded toward minus infinity; b must be positive (0 otherwise).
int32_t floor_div(int32_t a, int32_t b);

inline int date_is_valid_g(CalDate* d) {
    return date_is_valid(d, 'G');
}
inline int32_t date_to_jdn_g(CalDate* d) {
    return date_to_jdn(d, 'G');
}
inline void jdn_to_date_g(int32_t jdn, CalDate* d) {
    jdn_to_date(jdn, d, 'G');
}
inline int is_leap_year_g(int32_t year) {
    return is_leap_year(year, 'G');
}
inline int days_in_year_g(int32_t year) {
    return days_in_year(year, 'G');
}
inline int days_in_month_g(int month, int32_t year) {
    return days_in_month(month, year, 'G');
}
inline int date_before_g(CalDate* a, CalDate* b) {
    return date_before(a, b, 'G');
}
inline int32_t days_between_g(CalDate* a, CalDate* b) {
    return days_between(a, b, 'G');
}
inline int date_weekday_g(CalDate* d) {
    return date_weekday(d, 'G');
}
inline int date_is_workday_g(CalDate* d) {
    return date_is_workday(d, 'G');
}

namespace calendar_detail {

inline bool fits32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

template <bool julian>
[[gnu::always_inline]] inline void date_to_daynum_in(CalDate* d) {
    d->valid = daynum_from<julian>(d->year, d->month, d->day, &d->daynum) ? 1 : 0;
}

template <bool julian>
inline void jdn_to_date_in(int32_t jdn, CalDate* d) {
    int64_t n = static_cast<int64_t>(jdn) - jdn_of_daynum0;
    date_from<julian, -int64_t{jdn_of_daynum0}>(jdn, &d->year, &d->month, &d->day);
    if (fits32(n)) {
        d->daynum = static_cast<int32_t>(n);
        d->valid = 1;
    } else {
        d->valid = 0;
    }
}

}  // namespace calendar_detail

[[gnu::always_inline]] inline void date_to_daynum(CalDate* d, char cal) {
    if (calendar_detail::is_julian(cal))
        calendar_detail::date_to_daynum_in<true>(d);
    else
        calendar_detail::date_to_daynum_in<false>(d);
}

[[gnu::always_inline]] inline void daynum_to_date(CalDate* d, char cal) {
    using calendar_detail::date_from;
    if (calendar_detail::is_julian(cal))
        date_from<true, 0>(d->daynum, &d->year, &d->month, &d->day);
    else
        date_from<false, 0>(d->daynum, &d->year, &d->month, &d->day);
    d->valid = 1;
}

inline int date_is_valid(CalDate* d, char cal) {
    date_to_daynum(d, cal);
    return d->valid;
}

inline int32_t date_to_jdn(CalDate* d, char cal) {
    date_to_daynum(d, cal);
    if (!d->valid) return jdn_invalid;
    // A JDN that 32 bits cannot hold (or that would read as the sentinel)
    // is reported like an invalid date rather than wrapped.
    if (d->daynum >= jdn_invalid - jdn_of_daynum0) return jdn_invalid;
    return d->daynum + jdn_of_daynum0;
}

inline void jdn_to_date(int32_t jdn, CalDate* d, char cal) {
    if (calendar_detail::is_julian(cal))
        calendar_detail::jdn_to_date_in<true>(jdn, d);
    else
        calendar_detail::jdn_to_date_in<false>(jdn, d);
}
