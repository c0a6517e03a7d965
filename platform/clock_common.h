// What both machines' clocks share: the DOS date, time and BIOS ticks of a
// local time kept as milliseconds since 1970-01-01 00:00 local, and that
// time moved to another date or time of day.  The host adds an offset to
// the real local time; the simulated machine keeps the value itself.
#pragma once

#include "platform/clock.h"

namespace pc {

inline constexpr long long ms_per_day = 86400000;

// The day (since 1970-01-01) of a local time, rounded towards the past.
long long clock_day_of(long long ms);
void clock_date_of(long long ms, DosDate* d);
void clock_time_of(long long ms, DosTime* t);
// The same time of day on another date, and the same date at another time.
long long clock_with_date(long long ms, int year, int month, int day);
long long clock_with_time(long long ms, int hour, int minute, int second, int hundredths);
// BIOS ticks since midnight (1573040 a day); *midnight is set nonzero when
// the day differs from *last_day (-1: no earlier call), which is then updated.
long clock_ticks_of(long long ms, long long* last_day, int* midnight);

}  // namespace pc
