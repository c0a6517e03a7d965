/*
 * Each query recomputes daynum in the caller's records before using it, and an invalid first
 * record ends the query before the second is touched.
 */
#include <cstdint>

#include "toolkit/calendar/calendar.h"

int date_before(CalDate* a, CalDate* b, char cal) {
    date_to_daynum(a, cal);
    if (!a->valid) return 0;
    date_to_daynum(b, cal);
    if (!b->valid) return 0;
    return a->daynum < b->daynum ? 1 : 0;
}

int32_t days_between(CalDate* a, CalDate* b, char cal) {
    date_to_daynum(a, cal);
    if (!a->valid) return -1;
    date_to_daynum(b, cal);
    if (!b->valid) return -1;
    int64_t diff = static_cast<int64_t>(a->daynum) - b->daynum;
    if (diff < 0) diff = -diff;
    // A count beyond 32 bits cannot be answered; it is refused like an
    // invalid pair instead of wrapping.
    if (diff + 1 > INT32_MAX) return -1;
    return static_cast<int32_t>(diff + 1);
}

int daynum_weekday(int32_t daynum) {
    // The remainder lies in -6..6, so adding 12 keeps the sum positive: day 0 gives 12 % 7 = 5,
    // Friday, and day -1 gives 11 % 7 = 4.
    return ((daynum % 7) + 12) % 7;
}

int date_weekday(CalDate* d, char cal) {
    date_to_daynum(d, cal);
    return d->valid ? daynum_weekday(d->daynum) : -1;
}

int date_is_workday(CalDate* d, char cal) {
    int w = date_weekday(d, cal);
    return w >= 1 && w <= 5 ? 1 : 0;
}
