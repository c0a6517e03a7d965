// DOS's packed file date and time, the one packing both machines use.
//
//     date: bits 15-9 year - 1980 [0, 127], bits 8-5 month [1, 12], bits 4-0 day [1, 31]
//     time: bits 15-11 hour [0, 23], bits 10-5 minute [0, 59], bits 4-0 second / 2 [0, 29]
//
// Only 1980-01-01 00:00:00 .. 2107-12-31 23:59:58 can be stored.  A stamp
// to be written outside that range is refused (stamp_pack); a moment read
// from a machine that lies outside it (a host file of 1970) is shown at the
// nearest end (stamp_pack_nearest), since a listing must show something.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int stamp_first_year = 1980;
inline constexpr int stamp_last_year = 2107;

struct StampFields {
    int year, month, day;
    int hour, minute, second;
};

// true and both words when every field fits (day checked against its
// month, odd seconds stored one lower); false and the words untouched
// otherwise.
bool stamp_pack(const StampFields& f, uint16_t* date, uint16_t* time);
// As stamp_pack, with a year outside 1980..2107 held at the nearest end
// moment; the fields must otherwise be a real moment.
void stamp_pack_nearest(const StampFields& f, uint16_t* date, uint16_t* time);
// The fields of two packed words, as stored (no check).
StampFields stamp_unpack(uint16_t date, uint16_t time);

}  // namespace pc
