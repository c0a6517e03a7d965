#include "toolkit/dos/tick_stopwatch.h"

#include "platform/clock.h"
#include "toolkit/dos/time_of_day.h"

int32_t tick_stopwatch(TickStopwatch* watch, int mode) {
    int midnight = 0;
    uint32_t now = static_cast<uint32_t>(pc::bios_ticks_get(&midnight));
    if (mode == 0) {
        watch->start = now;
        return 0;
    }
    int64_t elapsed = static_cast<int64_t>(now) + (midnight ? ticks_per_day : 0) - watch->start;
    watch->start = now;
    if (mode == 1) return static_cast<int32_t>(elapsed);
    return static_cast<int32_t>(elapsed * 2426 / 44169);  // wide product: no overflow past 13 hours
}
