// A stopwatch on the BIOS tick count.
#pragma once

#include <cstdint>

// The count a stopwatch remembers; its user keeps it.
struct TickStopwatch {
    uint32_t start = 0;
};

// Mode 0 remembers the count and answers 0; mode 1 answers the ticks since
// the count remembered, any other mode the whole seconds; both remember the
// new count.
int32_t tick_stopwatch(TickStopwatch* watch, int mode);
