// A long count as text.
#pragma once

#include "quenvar/engine/long_count.h"
#include "quenvar/text/text_build.h"

namespace quenvar {

// "%d.%d.%d.%d.%d", or with padded "%02d.%02d.%02d.%02d.%02d".
void long_count_format(const LongCount& lc, bool padded, char* out, int n);
// The same appended to a text being built.
void long_count_build(TextBuild& b, const LongCount& lc, bool padded);

}  // namespace quenvar
