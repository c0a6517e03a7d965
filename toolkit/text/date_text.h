// Dates as text under a format record: numeric (1/5/1991, 05-01-91), with
// the month named (January 5th, 1991), with a weekday in front, long years
// with thousands separators.  The pieces are built in buffers private to the
// module, so it is not re-entrant.
#pragma once

#include <cstdint>

#include "toolkit/calendar/calendar.h"

struct DateStyle {
    int16_t zero_pad;         // day and month "%02d", year at least four digits
    int16_t two_digit_year;   // 1901..1999 as two digits
    int16_t month_as_name;    // the month's full name
    int16_t month_as_abbr;    // its first three letters (wins over month_as_name)
    int16_t day_ordinal;      // 5th; only with a named month and no zero_pad
    int16_t weekday_full;     // "Saturday, " in front
    int16_t weekday_abbr;     // "Sat " in front (weekday_full wins)
    int16_t year_commas;      // years beyond +-9999 with thousands separators
    int16_t comma_after_day;  // day-month-year named: "5 January, 1991"
    int16_t order;            // 0 month-day-year, 1 day-month-year, 2 year-month-day
    char separator;           // between the numbers of a numeric date
};

// Room for the longest date text and its terminator.
inline constexpr int date_text_size = 46;

void date_style_init(DateStyle* f);  // all fields 0, separator '/'
// Writes the date into out (date_text_size bytes) and returns out.  The letter
// serves only the weekday, whose computation also recomputes daynum and valid.
char* date_text(CalDate* d, const DateStyle* f, char* out, char cal);
inline char* date_text_g(CalDate* d, const DateStyle* f, char* out) {
    return date_text(d, f, out, 'G');
}
const char* day_name(int weekday);      // 0..6, "Error" for 7, else null
const char* month_name(int month);      // 1..12, "Error" for 0 and 13, else null
const char* ordinal_suffix(int16_t n);  // "st", "nd", "rd" or "th"; n taken as unsigned
