// The older build of the directory search that the converter carries (and
// calls none of): DOS's carry flag for an answer, whatever transfer area is
// current, and attributes by name.
#pragma once

#include <cstdint>

#include "platform/dirs.h"

namespace older {

// One record of file_list_dir: the name, then the attribute byte.
struct DirEntry {
    char name[13];
    uint8_t attr;
};

// Find first / next into the current transfer area: 0, or 1 (the carry
// flag) on failure.
int file_find_first(const char* path, int attr);
int file_find_next();
// The current disk transfer area.
pc::FindData* file_dta_get();
// Every entry DOS returns for pattern under its own attribute rules, "."
// and ".." included, stored when entries is given; the number found.
int file_list_dir(const char* pattern, int attr, DirEntry* entries);
// DOS's set-attributes service: 0, or DOS's error code.
int file_set_attr(const char* path, int attr);
// DOS's get-attributes service: the attribute bits, or DOS's error code
// negated when it refuses.
int file_get_attr(const char* path);

}  // namespace older
