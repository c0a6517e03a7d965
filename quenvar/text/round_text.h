// A tzolkin/haab date as text.
#pragma once

#include "quenvar/engine/calendar_round.h"
#include "quenvar/text/text_build.h"

namespace quenvar {

// "%d %s %d %s" or padded "%2d %s %2d %s", and " (%s)" with the short
// system name when asked.
void round_format(const RoundDate& rd, bool padded, bool with_system, char* out, int n);
// The same appended to a text being built.
void round_build(TextBuild& b, const RoundDate& rd, bool padded, bool with_system);

}  // namespace quenvar
