/*
 * Splits a millisecond count into a day number and a time of day, from which dates, times and
 * ticks are derived. Replacing one part keeps the other.
 */
#include "platform/clock_common.h"

namespace pc {

long long clock_day_of(long long ms) {
    long long q = ms / ms_per_day;
    // Truncation is corrected for times before 1970: -1 ms gives day -1, and so time of day
    // 86399999 rather than a negative one.
    return q - (ms % ms_per_day != 0 && ms < 0);
}

// Milliseconds since local midnight.
static long long time_of_day(long long ms) {
    return ms - clock_day_of(ms) * ms_per_day;
}

void clock_date_of(long long ms, DosDate* d) {
    long long day = clock_day_of(ms);
    civil_from_days(day, &d->year, &d->month, &d->day);
    long long w = (day + 4) % 7;  // 1970-01-01 was a Thursday
    d->weekday = static_cast<int>(w < 0 ? w + 7 : w);
}

void clock_time_of(long long ms, DosTime* t) {
    long long tod = time_of_day(ms);
    t->hour = static_cast<int>(tod / 3600000);
    t->minute = static_cast<int>(tod / 60000 % 60);
    t->second = static_cast<int>(tod / 1000 % 60);
    t->hundredths = static_cast<int>(tod / 10 % 100);
}

long long clock_with_date(long long ms, int year, int month, int day) {
    return civil_days(year, month, day) * ms_per_day + time_of_day(ms);
}

long long clock_with_time(long long ms, int hour, int minute, int second, int hundredths) {
    long long want = ((hour * 60LL + minute) * 60 + second) * 1000 + hundredths * 10;
    return clock_day_of(ms) * ms_per_day + want;
}

// Any change of day counts as a midnight, even a move to an earlier date.
long clock_ticks_of(long long ms, long long* last_day, int* midnight) {
    long long day = clock_day_of(ms);
    long long tod = ms - day * ms_per_day;
    *midnight = (*last_day >= 0 && day != *last_day) ? 1 : 0;
    *last_day = day;
    // Multiplying first keeps the precision: noon gives 786520, and the day's last millisecond
    // 1573039.
    return static_cast<long>(tod * 1573040 / ms_per_day);
}

}  // namespace pc
