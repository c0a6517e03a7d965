// The names of a host directory as read: one block of text, no string a name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::host {

struct NameList {
    NameList() = default;
    std::string text;          // each name followed by a NUL
    std::vector<uint32_t> at;  // where each name begins in text

    size_t size() const { return at.size(); }
    std::string_view operator[](size_t i) const {
        size_t end = i + 1 < at.size() ? at[i + 1] : text.size();
        return {text.data() + at[i], end - at[i] - 1};
    }
    void add(std::string_view name) {
        at.push_back(static_cast<uint32_t>(text.size()));
        text.append(name);
        text.push_back('\0');
    }
    void clear() {
        text.clear();
        at.clear();
    }
};

// Reads the names of directory dir ("." and ".." left out) into out, in
// the directory's order: true, or false with errno set when it cannot be
// read.  The kernel is asked for many entries at a time.
bool names_read(const std::string& dir, NameList* out);

}  // namespace pc::host
