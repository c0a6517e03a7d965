// The machine's clock: DOS date and time (21h/2Ah..2Dh), the BIOS tick count
// (1Ah/00h), and pauses.  Setting the date or time never touches the host's
// clock: the host machine keeps an offset inside the program.
#pragma once

#include "platform/machine.h"

namespace pc {

struct DosDate {
    int year;     // 1980..2099
    int month;    // 1..12
    int day;      // 1..31
    int weekday;  // 0 = Sunday
};

struct DosTime {
    int hour, minute, second, hundredths;
};

struct ClockOps {
    void (*date_get)(const Machine* m, DosDate* d);
    // 0 accepted, 0xFF refused (DOS's AL).
    int (*date_set)(const Machine* m, int year, int month, int day);
    void (*time_get)(const Machine* m, DosTime* t);
    int (*time_set)(const Machine* m, int hour, int minute, int second, int hundredths);
    // Ticks since midnight (18.2 a second); *midnight set nonzero when a
    // midnight passed since the last call.
    long (*ticks_get)(const Machine* m, int* midnight);
    // Milliseconds of a steady clock, for timers and pauses.
    long long (*ms_now)(const Machine* m);
    // Waits ms milliseconds: a real sleep on the host, the virtual clock
    // moving on in the simulation.
    void (*pause_ms)(const Machine* m, int ms);
};

inline void dos_date_get(DosDate* d) { machine().clock->date_get(&machine(), d); }
inline int dos_date_set(int y, int m, int d) { return machine().clock->date_set(&machine(), y, m, d); }
inline void dos_time_get(DosTime* t) { machine().clock->time_get(&machine(), t); }
inline int dos_time_set(int h, int m, int s, int hs) { return machine().clock->time_set(&machine(), h, m, s, hs); }
inline long bios_ticks_get(int* midnight) { return machine().clock->ticks_get(&machine(), midnight); }
inline long long clock_ms_now() { return machine().clock->ms_now(&machine()); }
inline void clock_pause_ms(int ms) { machine().clock->pause_ms(&machine(), ms); }

// DOS's own rules for the date and time it accepts.
bool dos_date_ok(int year, int month, int day);
bool dos_time_ok(int hour, int minute, int second, int hundredths);
// Weekday (0 = Sunday) of a Gregorian date, and days since 1970-01-01.
int civil_weekday(int year, int month, int day);
long long civil_days(int year, int month, int day);
void civil_from_days(long long days, int* year, int* month, int* day);

}  // namespace pc
