// The older build of the handle stamp operations that the converter carries
// (and calls none of): the packed words' fields copied as they are.
#pragma once

#include <cstdint>

namespace older {

struct FileDate {
    int16_t year;  // years since 1980, as the packed date holds it
    int16_t month;
    int16_t day;
};

struct FileTime {
    int16_t hour;
    int16_t minute;
    int16_t twosec;  // seconds / 2, as the packed time holds it
};

// 0, or DOS's error code.
int handle_stamp_get(int handle, FileDate* d, FileTime* t);
int handle_stamp_put(int handle, const FileDate* d, const FileTime* t);

}  // namespace older
