// Command-line numbers read the standard decimal way: leading white space
// skipped, an optional sign, digits up to the first other character; text
// without digits reads as 0.  No text is refused for its form.  A value
// beyond the target's range is held at the nearest end of that range rather
// than wrapped, so an oversized number never reads as a small valid one.
#pragma once

#include <cstdint>

int64_t decimal_read(const char* s);  // held within +-(2^62)
int16_t decimal_read16(const char* s);
int32_t decimal_read32(const char* s);

// Whether the number s reads as lies within [lo, hi], the range of the
// field it is meant for, so that a caller can refuse a number that does not
// fit instead of using the value it would be held at.
bool decimal_fits(const char* s, int64_t lo, int64_t hi);

// Whether s is a whole number and nothing else: blanks around an optional
// sign and at least one digit.  "abc", "1x", "2000-01-01" and "" are not,
// though decimal_read gives them a value.
bool decimal_whole(const char* s);
// A whole number within [lo, hi]: what a numeric argument must be.
bool decimal_arg(const char* s, int64_t lo, int64_t hi);
