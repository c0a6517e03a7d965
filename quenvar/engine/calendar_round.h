// The calendar round: tzolkin and haab dates, the year-bearer sets, the
// month base and the six systems they make.
#pragma once

#include <cstdint>

#include "quenvar/engine/converter_settings.h"

namespace quenvar {

struct DayName {
    char name[9];
    char upper[9];
};
struct MonthName {
    char name[7];
    char upper[7];
};
static_assert(sizeof(DayName) == 18 && sizeof(MonthName) == 14);

inline constexpr int day_name_count = 20;
inline constexpr int month_name_count = 19;
inline constexpr int uayeb = 18;
inline constexpr int32_t round_days = 18980;

// The names with their upper-case copies, which entered names are matched against.
extern const DayName day_names[day_name_count];
extern const MonthName month_names[month_name_count];
extern const char year_bearer_labels[3][30];

struct RoundDate {
    int16_t tz_number;      // 1..13
    const char* tz_name;    // as entered, or the table's name
    int16_t tz_index;       // 0..19, set by round_validate only
    int16_t tz_pos;         // 0..259, 0 is 1 Imix
    int16_t haab_day;       // 0..19 or 1..20 by the month base
    const char* haab_name;  // as entered, or the table's name
    int16_t haab_month;     // 0..18
    int16_t haab_pos;       // 0..364, 0 is the first day of Pop
    int16_t status;         // round_validate's result, 0 = valid
};

// Status codes of round_validate.
enum RoundStatus {
    round_ok = 0,
    round_bad_tz_number = 1,
    round_bad_tz_name = 2,
    round_bad_haab_number = 3,
    round_haab_number_base = 4,
    round_uayeb_too_long = 5,
    round_bad_haab_name = 6,
    round_no_tz_name = 7,
    round_no_haab_name = 8,
};

// Puts a system in use: month base 0 or 1, year-bearer set 0..2.
void round_system_set(int base, int set);
// 0 or 1 from month_base.
int round_month_base();
const char* system_short_name();
const char* system_long_name();

// Fills every field but tz_index and status for day count n under the
// current settings.  Negative counts wrap with floored arithmetic.
void mdc_to_round(int32_t n, RoundDate* rd);
// Checks the entered tz_number, tz_name, haab_day, haab_name; on success
// sets the indexes and positions and points the names at the tables.  The
// entered names are not changed.
int round_validate(RoundDate* rd);
// 1 when a validated date occurs in the current system.
int round_in_system(const RoundDate& rd);
// The day count modulo 18,980 of the days carrying the date in the current
// system; -1 for a date that does not occur in it.
int32_t round_position(const RoundDate& rd);

}  // namespace quenvar
