// The Long count screen's conversion, shared with the command line.
#pragma once

#include <cstdint>

#include "quenvar/engine/long_count.h"

namespace quenvar {

enum LongCountStatus {
    long_count_ok = 0,
    long_count_bad = 1,        // the typed long count is refused
    long_count_bad_moved = 2,  // the offset leads out of reach; moved is shown
    long_count_too_far = 3,    // the offset or the moved count does not fit 32 bits
};

struct LongCountResult {
    LongCount typed;
    int64_t offset;
    LongCount moved;
    int32_t mdc;  // of the moved day
    int status;
};

// 1 when the long count is a day the conversions reach: every place in its
// range, the baktun 0 or more and the count at most last_result_day.
int long_count_in_reach(const LongCount& lc);
LongCountResult long_count_evaluate(const LongCount& lc, int64_t offset);
// The screen's result lines of one entry, "  Invalid!" included, and with
// line_ends the two closing line ends in the same piece of output (the
// screen echoes those after the error tone).
void long_count_echo(const LongCountResult& r, bool line_ends = false);

}  // namespace quenvar
