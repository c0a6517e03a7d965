// 32-bit numbers as text with "," between groups of three digits.  Each
// operation first empties the buffer and returns it.
#pragma once

#include <cstdint>

// Room for the longest number text: "-2,147,483,648" and the terminator.
inline constexpr int number_text_size = 15;

char* ulong_text_commas(uint32_t value, char* out);  // 999, 1,000, 4,294,967,295
char* long_text_commas(int32_t value, char* out);    // a "-" in front when negative
char* ulong_text(uint32_t value, char* out);         // plain digits up to 9999
char* long_text(int32_t value, char* out);
