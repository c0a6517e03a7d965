// The Mayan day count and its five-place long count.
#pragma once

#include <cstdint>

#include "quenvar/engine/text_build.h"

namespace quenvar {

// The current era runs from 0.0.0.0.0 to 13.0.0.0.0.
inline constexpr int32_t era_first_day = 0;
inline constexpr int32_t era_last_day = 1872000;

struct LongCount {
    int16_t baktun;
    int16_t katun;
    int16_t tun;
    int16_t uinal;
    int16_t kin;
};

// baktun*144000 + katun*7200 + tun*360 + uinal*20 + kin; no range check.
int32_t long_count_to_mdc(const LongCount& lc);
// Truncating division: a negative count gives fields that are 0 or negative.
void mdc_to_long_count(int32_t n, LongCount* lc);
// 1 when every place is in its range and the baktun is 0..13.
int long_count_is_valid(const LongCount& lc);

// "%d.%d.%d.%d.%d", or with padded "%02d.%02d.%02d.%02d.%02d".
void long_count_format(const LongCount& lc, bool padded, char* out, int n);
// The same appended to a text being built: at most long_count_most bytes.
inline constexpr int long_count_most = 5 * 6 + 4;  // "-32768" five times
void long_count_build(TextBuild& b, const LongCount& lc, bool padded);

}  // namespace quenvar
