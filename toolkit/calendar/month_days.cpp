/*
 * Reads month lengths from a constant table; only days_in_month, which takes a year, counts 29
 * February.
 */
#include "toolkit/calendar/month_days.h"

#include "toolkit/calendar/calendar.h"

using calendar_detail::month_days;

int month_length(int month) {
    return month >= 1 && month <= 12 ? month_days[month] : 0;
}

int days_in_month(int month, int32_t year, char cal) {
    // A month out of range gives -1 here, but 0 from month_length.
    if (month < 1 || month > 12) return -1;
    if (month == 2) return 28 + is_leap_year(year, cal);
    return month_days[month];
}
