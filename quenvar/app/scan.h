// Reading numbers and words out of typed lines the way the C library's
// scanning does ("%d.%d.%d", "%d %s %d %s"), but without its overflow:
// values beyond the target are held at the nearest end of its range.
#pragma once

#include <cstdint>

namespace quenvar {

// One integer at *p (blanks skipped, optional sign, digits); 1 and *p moved
// past it, or 0 when there are no digits.
int scan_int(const char** p, int32_t* out);
// The same for a 64-bit value, held within plus or minus 10^18, so that a
// caller can tell a number that does not fit 32 bits.
int scan_wide(const char** p, int64_t* out);
// Up to count integers separated by sep; answers how many were read.
int scan_separated(const char* text, char sep, int32_t* out, int count);
// One word (characters up to a blank) into out of n bytes; 0 when none.
int scan_word(const char** p, char* out, int n);
// A 32-bit value held within 16 bits.
int16_t clamp16(int32_t v);

}  // namespace quenvar
