// What the tests of the 8.3 view share: a cache of listings, a view's
// entries as strings, and names in upper and lower case.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "platform/host/short_names.h"

namespace short_names_support {

// The listings the look-ups of a test keep, as a machine keeps its own.
inline pc::host::ShortCache& names_kept() {
    static pc::host::ShortCache c;
    return c;
}

// The entries of a view with their names as strings.
inline std::vector<pc::host::ShortEntry> entries_of(const pc::host::ShortView& v) {
    std::vector<pc::host::ShortEntry> out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(v.entry(i));
    return out;
}

inline std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
inline std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace short_names_support
