// A clock counted in hundredths of a second and one deadline on it.
#pragma once

#include <cstdint>

// The clock value: hundredths of the machine's steady clock, in 32-bit
// unsigned arithmetic that wraps.
std::uint32_t timer_clock();

// Sets the deadline to the clock value plus the given count.
void timer_set(std::uint32_t hundredths);

// 1 once the clock value has reached the deadline, else 0.  A deadline set
// across the wrap of the clock is still waited for in full.
int timer_done();

// Waits the given hundredths of a second (the silent tone).
void timer_pause(int hundredths);
