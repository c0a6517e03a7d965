// The result lines the conversion screens echo: long counts, Western
// dates, labelled numbers aligned at result_column, tzolkin/haab dates.
// Each has a builder that appends it to a text being built, so that a
// screen's results are made whole and handed over at once, and a print_
// form that echoes it alone.
#pragma once

#include <cstdint>

#include "quenvar/text/long_count_text.h"
#include "quenvar/text/round_text.h"
#include "quenvar/text/text_build.h"
#include "toolkit/calendar/calendar.h"

namespace quenvar {

inline constexpr int result_column = 43;
// Room for one result line: 80 columns and its line end, with some to spare.
inline constexpr int result_line_room = 96;

extern const char month_abbrevs[13][4];

void print_long_count(const LongCount& lc, bool padded);
// letter 'G' or 'J' labels the line "Gregorian = " or "Julian = "; 0 none.
// With weekdays on (the command line's results) a labelled date begins
// with its weekday's first three letters: "Gregorian = Fri 21 Dec 2012".
void result_weekdays(bool on);
// The blanks at the end of a line built in columns taken away, so that no
// result line ends in blanks.
void line_trim_end(char* line);
void print_western_date(const CalDate& d, char letter, bool padded);
void western_date_line_build(TextBuild& b, const CalDate& d, char letter, bool padded);
// Blanks to result_column, the label of six columns, " =", the number in
// ten columns (at least one blank before it), "\n".
void print_labelled_number(const char (&label)[7], int32_t n);
void labelled_number_build(TextBuild& b, const char (&label)[7], int32_t n);
void print_round(const RoundDate& rd, bool padded, bool with_system);

// "%d %s %ld" or padded "%2d %s %ld" of a date (no label) into out, or
// appended to a text being built.
void western_date_format(const CalDate& d, bool padded, char* out, int n);
void western_date_build(TextBuild& b, const CalDate& d, bool padded);
// The same with weekdays on: the weekday's first three letters before the
// date, "Fri 21 Dec 2012".
void western_day_format(const CalDate& d, bool padded, char* out, int n);
void western_day_build(TextBuild& b, const CalDate& d, bool padded);
// Appends text at column col of a row of len bytes, blanks filling up to
// it; a field that reaches the column still gets one blank before the
// next.  The row holds at most most bytes and its zero.
void row_put(char* line, int* len, int most, int col, const char* text);

// Where the dates stand in the rows of a table (a range of round, a
// sequence): the screen's rows stay within its 80 columns; the command
// line's (weekdays on) have room for a weekday before each date and for
// the wide fields of the days past the era.
struct DateColumns {
    int most;                           // the longest row
    int gregorian, julian;              // where the dates start
    int gregorian_label, julian_label;  // where the heading names them
};
inline constexpr int table_row_room = 128;
// screen, or wide with weekdays on.
const DateColumns& date_columns(const DateColumns& screen, const DateColumns& wide);
// The Gregorian and Julian dates of day jdn appended at their columns.
void row_put_dates(char* line, int* len, const DateColumns& c, int32_t jdn);
// The heading's names of the two dates written over its blanks.
void heading_put_dates(char* line, const DateColumns& c);
// A 32-bit number with thousands separators into out (number_text_size
// bytes); answers out.
const char* commas(int32_t n, char* out);

}  // namespace quenvar
