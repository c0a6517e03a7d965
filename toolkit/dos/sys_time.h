// The system date and time through DOS.  Setting them changes the
// machine's own clock only (on the host an offset kept by the program).
#pragma once

#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/time_rec.h"

// Fills day, month and year; answers the weekday DOS reports (0 = Sunday).
int system_date_get(CalDate* d);
// 0 set; -1 year outside 1980..2099; -2 not a valid Gregorian date; -3 DOS
// refused it.
int system_date_set(CalDate* d);
// Hands the first four fields to DOS: 1 accepted, 0 refused.
int system_time_set(const TimeRec* t);
