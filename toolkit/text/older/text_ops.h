// The string operations of the converter's older build.  Where an operation
// is unchanged the current one is named here; text_last differs, and the
// rest exist in this build alone.
#pragma once

#include <cstdint>

#include "toolkit/text/text_ops.h"

namespace older {

using ::text_blanks;
using ::text_clear;
using ::text_count;
using ::text_end;
using ::text_fill;
using ::text_has_double;
using ::text_index;
using ::text_index_any;
using ::text_remove_any;
using ::text_remove_blanks;
using ::text_strip_lead;
using ::text_strip_lead_blanks;
using ::text_strip_trail;
using ::text_strip_trail_blanks;
using ::text_trim;

// The last character itself, 0 when s is empty.
char text_last(const char* s);
// Every character not in the set removed.
char* text_keep_any(char* s, const char* set);
// Digits kept, and a minus sign only in front.
char* text_keep_number(char* s);
// Smallest position p >= start where t occurs in s; -1 when none, when t is
// empty or when start is outside s.
int16_t text_index_text(const char* s, const char* t, int16_t start);
// dest receives at most n characters of s from start on, not past s's end,
// terminated; returns dest.
char* text_sub(const char* s, int16_t start, int16_t n, char* dest);
// s from pos on overwritten by at most n characters of t, never past s's end.
char* text_overwrite(char* s, int16_t pos, int16_t n, const char* t);
char* text_overwrite_all(char* s, int16_t pos, const char* t);
// value becomes b when it equals a ignoring case, else a.  value must have
// room for the longer of a and b.  Returns value.
char* text_toggle(char* value, const char* a, const char* b);
// When value equals an entry of list ignoring case, it becomes the next entry
// (after the last the first); else it is unchanged.  Returns value.
char* text_cycle(char* value, const char* const* list, int16_t count);
// dest receives path up to and including its last '\' or ':', else "".
char* path_dir_prefix(const char* path, char* dest);

}  // namespace older
