// The time of day from the BIOS tick count, and the seconds since the
// start of the current decade.
#pragma once

#include <cstdint>

#include "toolkit/calendar/time_rec.h"

// Ticks in a whole day (18.2065 a second).
inline constexpr uint32_t ticks_per_day = 1573040;

// All six fields from the tick count t, and from the BIOS's count now.
void time_of_day_from_ticks(uint32_t t, TimeRec* r);
void time_of_day(TimeRec* r);
// Seconds since 1 January 00:00 of the decade's first year (one ending in 1).
int32_t decade_seconds();
