// The time of day record shared by the calendar, file-stamp, clock and time-text code.
#pragma once

#include <cstdint>

struct TimeRec {
    uint8_t hour;            // 0..23
    uint8_t minute;          // 0..59
    uint8_t second;          // 0..59
    uint8_t hundredths;      // 0..99
    int32_t day_seconds;     // seconds since midnight, filled by time_of_day only
    int32_t day_hundredths;  // hundredths since midnight, filled by time_of_day only
};

// 1 when hour < 24, minute < 60, second < 60 and hundredths < 100, else 0.
inline int time_valid(const TimeRec* t) {
    return t->hour < 24 && t->minute < 60 && t->second < 60 && t->hundredths < 100 ? 1 : 0;
}
