// Date entry on the output screen: Western dates with an optional calendar
// letter, long counts (with a day offset in the Long count screen).
#pragma once

#include <cstdint>

#include "quenvar/engine/long_count.h"
#include "toolkit/calendar/calendar.h"

namespace quenvar {

// The screens that read Western dates; each has its own prompt, field width,
// filter and messages.
enum DateScreen { screen_about_today, screen_date_sequence, screen_western_date };

// What a typed date turned out to be.
enum EntryResult {
    entry_leave = 0,    // empty line, or Enter at the calendar question
    entry_western = 1,  // a valid Western date
    entry_long = 2,     // a valid long count (Date sequence)
    entry_invalid = 3,  // refused; the message was given, ask again
};

struct DateEntry {
    CalDate date;
    char letter;  // 'G' or 'J'
    bool asked;   // the calendar question was asked
    int32_t jdn;
    LongCount lc;
};

// Prompts, reads and checks one line of the screen's kind.
EntryResult read_western_date(DateScreen screen, DateEntry* e);
// "\nJulian or Gregorian? (J/G) ": 'G', 'J', or 0 after Enter (screen left).
char ask_calendar(const char* letters, bool show_cursor);
// Long count screen: the long count and its day offset; 0 on an empty line.
int read_long_count(LongCount* lc, int64_t* offset);
// The long count and offset of a filtered Long count entry.
void long_count_entry_parse(const char* line, LongCount* lc, int64_t* offset);
// Clears the prompt row (and the question row when asked).
void erase_input_rows(bool asked);

// Reads a Western date out of filtered, upper-cased text: the numbers in
// date_order ('A' month/day/year, anything else day/month/year, as the
// setting), stopping at a calendar letter.
void western_date_parse(const char* text, char date_order, CalDate* d);
// The Julian day number of d in the calendar of letter, into *jdn; false
// when d is no date or its number does not fit 32 bits (the last one that
// does, which date_to_jdn keeps for its sentinel, included).
bool western_date_jdn(CalDate* d, char letter, int32_t* jdn);
// The calendar letter in a text: 'G', else 'J', else 0.
char calendar_letter_in(const char* text);
// "%d.%d.%d.%d.%d" into a cleared record.
void long_count_parse(const char* text, LongCount* lc);

}  // namespace quenvar
