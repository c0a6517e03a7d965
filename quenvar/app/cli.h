// The converter on the command line: one subcommand converts the entries
// given after it, or one entry a line from standard input, and prints the
// result lines the matching screen echoes, or JSON objects.
#pragma once

#include <cstdint>

namespace quenvar {

// The word that starts a recording run, in any case.
bool is_recording_word(const char* arg);
// True unless the arguments ask for the screens: none, -i or
// --interactive (or a prefix of it), or the recording word.
bool command_line_wanted(int argc, char** argv);
// Runs it; answers 0, 1 when an entry was refused or standard input could
// not be read, 2 for a usage error.
int command_line_run(int argc, char** argv);

// The subcommands' entries: each converts one entry text and prints its
// results; nullptr when done, else the refusal for standard error.
const char* lc_entry(const char* text);
const char* date_entry(const char* text);
const char* round_entry(const char* text, const char* first_year, const char* last_year);
const char* pictun_entry(const char* text);
const char* sequence_entry(const char* text, int32_t count);
const char* today_entry();

// The text of a long count entry: blanks around one to five places and,
// behind all five and when allowed, an offset "+DAYS" or "-DAYS".  Each
// number is held at 10^18, each place then within 16 bits as the screens
// hold typed places.  False when the text is refused.
struct LongCount;
bool lc_entry_read(const char* text, LongCount* lc, int64_t* offset, bool offset_allowed);

// JSON objects: every calendar of one Mayan day count; an eight-place
// sum or difference; a tzolkin/haab date, the systems it occurs in and its
// calendar round position (-1: not in the current system).
struct PictunNumber;
struct RoundEntry;
void json_day(int32_t mdc);
void json_pictun(const PictunNumber& first, const PictunNumber& second, char op,
                 const PictunNumber& result);
void json_round(const RoundEntry& t, int32_t position);

}  // namespace quenvar
