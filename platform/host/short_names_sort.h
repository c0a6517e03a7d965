// The names of a listing in byte order, sorted on fixed-width keys.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/short_names_list.h"

namespace pc::host {

// Where a name lies in its list's text, and its length.
struct NameSpan {
    uint32_t at = 0, len = 0;
};

// The names of list in byte order (as std::string_view's < has them).
void names_sorted(const NameList& list, std::vector<NameSpan>* out);

}  // namespace pc::host
