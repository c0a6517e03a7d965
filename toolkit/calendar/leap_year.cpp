/*
 * Leap answers come back as 0 or 1, so a year's length is 365 plus that.
 */
#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/month_days.h"

int is_leap_year(int32_t year, char cal) {
    return calendar_detail::leap(year, calendar_detail::is_julian(cal)) ? 1 : 0;
}

int days_in_year(int32_t year, char cal) {
    return 365 + is_leap_year(year, cal);
}
