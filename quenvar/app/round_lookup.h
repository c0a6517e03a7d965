// The Tzolkin/haab screen's lookup, shared with the command line: the
// typed date, its check, the systems it occurs in and its days in a range
// of Gregorian years.
#pragma once

#include <cstdint>

#include "quenvar/engine/calendar_round.h"

namespace quenvar {

// The entered date and the names it was typed with.
struct RoundEntry {
    char tz_name[24];
    char haab_name[24];
    RoundDate rd;
};

// Reads "%d %s %d %s" of a line; missing parts stay 0 or empty.
void round_entry_parse(const char* line, RoundEntry* t);
// A validated copy (its status set) under the current system.
RoundDate round_entry_check(const RoundEntry& t);
// The message of a refused date; "%s" takes the short system name.
const char* round_status_message(int status);

// The short names of the systems a checked date occurs in, in the order
// the screen lists them; answers their number.
int round_possible_systems(const RoundEntry& t, const char* names[6]);

// Echoes the date, the systems it is possible in and, when it occurs in the
// current one, its calendar round position: answers that position, or -1
// after the remark that it does not occur.
int32_t round_echo_lookup(const RoundEntry& t);

struct RoundRange {
    const char* first;  // the years as typed
    const char* last;
    int64_t first_mdc;  // 1 January of the first, 31 December of the last
    int64_t last_mdc;
};
// 1 when a trimmed text is a whole number (sign and digits), read into year.
int year_text_read(const char* text, int32_t* year);
// The range of two year texts; 0 when the last precedes the first.
int round_range_set(const char* first, const char* last, RoundRange* range);
// The first day of the range that carries the calendar round position.
int64_t round_first_day(int32_t position, const RoundRange& range);
// Echoes the heading and a row per day of the range carrying position,
// up to last_result_day; paged: stop for a key after each screenful.
void round_echo_range(int32_t position, const RoundRange& range, bool paged);

}  // namespace quenvar
