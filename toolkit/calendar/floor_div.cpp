#include "toolkit/calendar/calendar.h"

// Truncating division and a correction, so the most negative dividend needs
// no magnitude that 32 bits cannot hold.
int32_t floor_div(int32_t a, int32_t b) {
    if (b <= 0) return 0;
    int32_t q = a / b;
    if (a < 0 && a % b != 0) --q;
    return q;
}
