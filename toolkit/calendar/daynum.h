// Day-number conversions on 64-bit intermediates (private to the module), so
// that results which do not fit the record's 32-bit fields can be told apart.
#pragma once

#include <cstdint>

namespace calendar_detail {

// The day number of d, m, y, or false when the date is not valid (the month
// table is restored either way).
bool daynum_of(int32_t y, int m, int d, bool julian, int64_t* daynum);
// The date of any day number; the year of every 64-bit input used here fits
// in 32 bits.
void date_of(int64_t daynum, bool julian, int32_t* y, int16_t* m, int16_t* d);

}  // namespace calendar_detail
