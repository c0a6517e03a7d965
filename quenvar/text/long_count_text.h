// A long count as text.
#pragma once

#include "quenvar/engine/long_count.h"
#include "quenvar/text/text_build.h"

namespace quenvar {

// "%d.%d.%d.%d.%d", or with padded "%02d.%02d.%02d.%02d.%02d".
void long_count_format(const LongCount& lc, bool padded, char* out, int n);
// The same appended to a text being built: at most long_count_most bytes.
inline constexpr int long_count_most = 5 * 6 + 4;  // "-32768" five times
void long_count_build(TextBuild& b, const LongCount& lc, bool padded);

}  // namespace quenvar
