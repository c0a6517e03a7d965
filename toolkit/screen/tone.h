// The speaker tone through channel 2 of the interval timer, and the error
// tone sounded for every refused key or input.
#pragma once

#include <cstdint>

// Sounds the speaker at hz for the given hundredths of a second and waits
// that long; hz 0 is a silent pause.  Frequencies 1-18 do nothing at all:
// their timer divisor would not fit in 16 bits.
void tone(std::uint16_t hz, int hundredths);

inline constexpr std::uint16_t error_tone_hz = 335;
inline constexpr int error_tone_hundredths = 12;
inline constexpr std::uint16_t tone_lowest_hz = 19;

// The error tone: 335 Hz for 12 hundredths.
inline void tone_error() {
    tone(error_tone_hz, error_tone_hundredths);
}
