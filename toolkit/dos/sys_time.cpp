/*
 * Copies the DOS date into a CalDate and hands dates and times back to DOS; a date is checked here
 * first, a time is left for DOS to judge.
 */
#include "toolkit/dos/sys_time.h"

#include "platform/clock.h"

int system_date_get(CalDate* d) {
    pc::DosDate dd;
    pc::dos_date_get(&dd);
    d->year = dd.year;
    d->month = static_cast<int16_t>(dd.month);
    d->day = static_cast<int16_t>(dd.day);
    return dd.weekday;
}

int system_date_set(CalDate* d) {
    if (d->year < 1980 || d->year > 2099) return -1;
    if (!date_is_valid_g(d)) return -2;
    return pc::dos_date_set(d->year, d->month, d->day) == 0 ? 0 : -3;
}

int system_time_set(const TimeRec* t) {
    return pc::dos_time_set(t->hour, t->minute, t->second, t->hundredths) == 0 ? 1 : 0;
}
