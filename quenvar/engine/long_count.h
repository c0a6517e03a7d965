// The Mayan day count and its five-place long count.
#pragma once

#include <cstdint>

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
inline int32_t long_count_to_mdc(const LongCount& lc) {
    // Wide arithmetic: typed places may be far out of range before the
    // caller's validity check; the sum is then reduced to 32 bits.
    int64_t days = int64_t{lc.baktun} * 144000 + int64_t{lc.katun} * 7200 + int64_t{lc.tun} * 360 +
                   int64_t{lc.uinal} * 20 + lc.kin;
    return static_cast<int32_t>(days);
}
// Truncating division: a negative count gives fields that are 0 or negative.
void mdc_to_long_count(int32_t n, LongCount* lc);
// 1 when every place is in its range and the baktun is 0..13.
inline int long_count_is_valid(const LongCount& lc) {
    return lc.kin >= 0 && lc.kin <= 19 && lc.uinal >= 0 && lc.uinal <= 17 && lc.tun >= 0 &&
           lc.tun <= 19 && lc.katun >= 0 && lc.katun <= 19 && lc.baktun >= 0 && lc.baktun <= 13;
}

}  // namespace quenvar
