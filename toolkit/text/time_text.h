// The time of day as text: 12- or 24-hour clock, with or without seconds
// and hundredths, three forms of am/pm.  The pieces are built in buffers
// private to the module, so it is not re-entrant.
#pragma once

#include <cstdint>

#include "toolkit/calendar/time_rec.h"

struct TimeStyle {
    int16_t hour_zero_pad;  // the hour with two digits
    int16_t clock24;        // 24-hour clock, no am/pm
    int16_t time_parts;     // 0 h:m, 1 h:m:s, 2 h:m:s.f, 3 m:s, 4 m:s.f, 5+ s.f
    int16_t ampm_style;     // 0 "am", 1 "a.m.", 2 "AM", other: no word
    char separator;         // between hour, minute and second
};

// Room for the longest time text and its terminator.
inline constexpr int time_text_size = 21;

void time_style_init(TimeStyle* f);  // all fields 0, separator ':'
// Writes the time into out (time_text_size bytes) and returns out.
char* time_text(const TimeRec* t, const TimeStyle* f, char* out);
