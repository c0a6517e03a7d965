// Packing and unpacking DOS file stamps.
#include "platform/dirs_stamp.h"

namespace pc {

// The century rule counts within the storable range: 2000 is a leap year, 2100 is not.
static bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be 1 to 12, since it indexes the table unchecked; stamp_pack tests the month
// before it calls this.
static int month_length(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

bool stamp_pack(const StampFields& f, uint16_t* date, uint16_t* time) {
    if (f.year < stamp_first_year || f.year > stamp_last_year) return false;
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > month_length(f.year, f.month))
        return false;
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
        return false;
    *date = static_cast<uint16_t>(((f.year - stamp_first_year) << 9) | (f.month << 5) | f.day);
    *time = static_cast<uint16_t>((f.hour << 11) | (f.minute << 5) | (f.second >> 1));
    return true;
}

void stamp_pack_nearest(const StampFields& f, uint16_t* date, uint16_t* time) {
    StampFields g = f;
    if (g.year < stamp_first_year) g = {stamp_first_year, 1, 1, 0, 0, 0};
    if (g.year > stamp_last_year) g = {stamp_last_year, 12, 31, 23, 59, 58};
    // The year is within range by now, so a refusal can only come from the month, the day or the
    // time of day. The words then become 33 and 0, which is 1980-01-01 00:00:00.
    if (!stamp_pack(g, date, time)) {  // not a real moment: the first stamp there is
        *date = (1 << 5) | 1;
        *time = 0;
    }
}

StampFields stamp_unpack(uint16_t date, uint16_t time) {
    // Seconds come back even: 59 is packed as 29 and unpacked as 58.
    return {(date >> 9) + stamp_first_year,
            (date >> 5) & 0x0F,
            date & 0x1F,
            time >> 11,
            (time >> 5) & 0x3F,
            (time & 0x1F) * 2};
}

}  // namespace pc
