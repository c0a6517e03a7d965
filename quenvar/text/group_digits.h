// Numbers with "," between groups of three digits, over the full 64-bit
// range (eight-place numbers reach 23,039,999,999 days).
#pragma once

#include <cstdint>

namespace quenvar {

// Writes v as 1,234,567 into out (n bytes, terminated); returns out.
char* group_digits_u64(uint64_t v, char* out, int n);
// Negative values get a leading "-".
char* group_digits_i64(int64_t v, char* out, int n);

}  // namespace quenvar
