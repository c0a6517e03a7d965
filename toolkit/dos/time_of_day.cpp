#include "toolkit/dos/time_of_day.h"

#include "platform/clock.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/dos/sys_time.h"

// Unsigned 32-bit arithmetic with truncating division throughout: each
// product stays below 2^32 for every tick count of a day.  The hour, minute,
// seconds and hundredths counts come from separate formulas that a rounding
// step can set apart: at a few ticks the minute runs a second ahead of the
// seconds count, and late in the day the hundredths count falls up to a few
// hundredths behind.  Taken modulo 256 those give seconds of 255 and
// hundredths of 252 and more, so a disagreement is settled instead: the
// fields then follow the seconds count, and hundredths behind it read 0.
void time_of_day_from_ticks(uint32_t t, TimeRec* r) {
    uint32_t hour = t * 2365u / 155010247u;
    uint32_t minute = t * 1794u / 1959749u - 60u * hour;
    uint32_t s = t * 2426u / 44169u;
    uint32_t c = t * 1840u / 335u;
    int64_t second = static_cast<int64_t>(s) - 3600 * static_cast<int64_t>(hour) -
                     60 * static_cast<int64_t>(minute);
    if (minute > 59 || second < 0 || second > 59) {
        hour = s / 3600;
        minute = s / 60 % 60;
        second = s % 60;
    }
    int64_t hundredths = static_cast<int64_t>(c) - 100 * static_cast<int64_t>(s);
    if (hundredths < 0) hundredths = 0;
    if (hundredths > 99) hundredths = 99;
    r->hour = static_cast<uint8_t>(hour);
    r->minute = static_cast<uint8_t>(minute);
    r->second = static_cast<uint8_t>(second);
    r->hundredths = static_cast<uint8_t>(hundredths);
    r->day_seconds = static_cast<int32_t>(s);
    r->day_hundredths = static_cast<int32_t>(c);
}

void time_of_day(TimeRec* r) {
    int midnight;
    time_of_day_from_ticks(static_cast<uint32_t>(pc::bios_ticks_get(&midnight)), r);
}

int32_t decade_seconds() {
    CalDate today{}, start{};
    system_date_get(&today);
    start.year = (floor_div(today.year - 1, 10)) * 10 + 1;
    start.month = 1;
    start.day = 1;
    int32_t days = days_between_g(&start, &today) - 1;
    TimeRec now;
    time_of_day(&now);
    return days * 86400 + now.day_seconds;
}
