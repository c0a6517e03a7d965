/*
 * Splits a day count into its five places by repeated division, lowest first, so 1366560 becomes
 * 9.9.16.0.0; the uinal place divides by 18, not 20.
 */
#include "quenvar/engine/long_count.h"

namespace quenvar {

void mdc_to_long_count(int32_t n, LongCount* lc) {
    lc->kin = static_cast<int16_t>(n % 20);
    n /= 20;
    lc->uinal = static_cast<int16_t>(n % 18);
    n /= 18;
    lc->tun = static_cast<int16_t>(n % 20);
    n /= 20;
    lc->katun = static_cast<int16_t>(n % 20);
    lc->baktun = static_cast<int16_t>(n / 20);  // not reduced: 20 baktuns stay 20
}

}  // namespace quenvar
