// The number text of the converter's older build: the comma forms take a
// third argument that, when not 0, writes magnitudes below 10,000 as plain
// digits.
#pragma once

#include <cstdint>

#include "toolkit/text/number_text.h"

namespace older {

using ::long_text;
using ::ulong_text;

char* ulong_text_commas(uint32_t value, char* out, int plain_small);
char* long_text_commas(int32_t value, char* out, int plain_small);

}  // namespace older
