// The conversion screens.  Each runs on the output screen from the cursor,
// reads its inputs there and returns on an empty input line.
#pragma once

#include <cstdint>

#include "toolkit/calendar/calendar.h"

namespace quenvar {

void about_today_screen();
void date_sequence_screen();
void long_count_screen();
void western_date_screen();
void tzolkin_haab_screen();
void pictun_screen();

// The result lines of the Western date screen for one valid date, without
// the closing line ends.
struct DateEntry;
void western_date_echo(const DateEntry& e);

// The system date as a Gregorian date (not yet checked).
CalDate clock_date();
// About today's result lines for a Gregorian date and its day number.
void about_today_echo(CalDate today, int32_t jdn);

// Date sequence: the system and the heading; one day's row.
void sequence_echo_heading();
void sequence_echo_row(int32_t mdc);

// Pictun arithmetic: reads a filtered entry (0 when it is not valid); the
// result lines of one entry, without the closing line ends.
struct PictunNumber;
int pictun_entry_parse(char* line, PictunNumber* first, PictunNumber* second, char* op);
void pictun_echo(PictunNumber first, PictunNumber second, char op);

// The two reference pages of F1; 1 when Escape was typed at the first.
void reference_page_1();
void reference_page_2();

}  // namespace quenvar
