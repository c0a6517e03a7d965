// A clock counted in hundredths of a second and deadlines on it.
#pragma once

#include <cstdint>

// The clock value: hundredths of the machine's steady clock, in 32-bit
// unsigned arithmetic that wraps.
std::uint32_t timer_clock();

// One deadline, a value its user keeps.
struct TimerDeadline {
    std::uint32_t timer_start = 0;     // clock value when the deadline was set
    std::uint32_t timer_deadline = 0;  // start + count, wrapping
};

// Sets the deadline to the clock value plus the given count.
void timer_set(TimerDeadline* t, std::uint32_t hundredths);

// 1 once the clock value has reached the deadline, else 0.  A deadline set
// across the wrap of the clock is still waited for in full.
int timer_done(const TimerDeadline* t);

// Waits the given hundredths of a second (the silent tone).
void timer_pause(int hundredths);
