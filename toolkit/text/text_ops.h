// Operations on zero-terminated byte strings, in place on the caller's
// storage.  Characters compare as unsigned bytes; positions and lengths are
// 16-bit, counted from 0; not found is -1 for a position and null for an
// address.  A set is a string whose characters are its members (an empty set
// has none).  Each operation returns the string it received unless its
// comment says otherwise; none allocates.
#pragma once

#include <cstdint>

char* text_clear(char* s);
char* text_end(char* s);   // address of the terminator
char* text_last(char* s);  // address of the last character, null when empty
int16_t text_count(const char* s, char ch);
int text_has_double(const char* s, char ch);  // 1 when some ch is directly followed by ch
// Smallest position p >= start with s[p] == ch; -1 when none or start < 0.
int16_t text_index(const char* s, char ch, int16_t start);
// Position of the first character of s in the set, else -1.
int16_t text_index_any(const char* s, const char* set);
char* text_strip_lead(char* s, char ch);
char* text_strip_trail(char* s, char ch);
char* text_strip_lead_blanks(char* s);
char* text_strip_trail_blanks(char* s);
char* text_trim(char* s);  // trailing blanks, then leading ones
char* text_remove_any(char* s, const char* set);
char* text_remove_blanks(char* s);
char* text_fill(char* buffer, char ch, int16_t n);  // n copies of ch, terminated
char* text_blanks(char* buffer, int16_t n);

char* text_drop_tail(char* s, int16_t n);  // empty when n >= length
// 1 when a and b differ, a occurs in s and b occurs after the first a.
int text_char_after(const char* s, char a, char b);
// 1 when s is not empty and every character is ch (never for ch = 0).
int text_all_char(const char* s, char ch);
char* text_strip_both(char* s, char ch);           // trailing ch, then leading ch
char* text_nth(char* s, char ch, int16_t n);       // n-th ch from the start, null for n = 0
char* text_nth_last(char* s, char ch, int16_t n);  // n-th ch from the end, null for n = 0
char* text_last_of(char* s, char ch);
// First character of s not in the set, null when all are; s for an empty set.
char* text_span_not(char* s, const char* set);
int text_only_from(const char* s, const char* set);  // 1 when text_span_not finds nothing
// Each character of s found at position k of from becomes to[k] when k is
// below to's length.  A null s is returned as null.
char* text_translate(char* s, const char* from, const char* to);
char* text_replace_char(char* s, char a, char b);
char* text_set_all(char* s, char ch);
char* text_pad_right(char* s, char ch, int16_t width);
char* text_pad_left(char* s, char ch, int16_t width);  // right-justifies s
void mem_swap(void* a, void* b, int16_t n);
// -1, 0 or 1 as a lies below, at or above b.
int addr_compare(const void* a, const void* b);

// Length, copy, append, comparison (-1, 0, 1; unsigned bytes, a shorter
// string first), n-byte comparison and character search, as the standard
// string functions of those kinds.
int16_t text_length(const char* s);
char* text_copy(char* dest, const char* src);
char* text_append(char* dest, const char* src);
int text_compare(const char* a, const char* b);
int text_compare_n(const char* a, const char* b, uint32_t n);
char* text_find_char(char* s, char ch);  // first ch (or the terminator for 0), else null

// The same searches on strings the caller may not change.
inline const char* text_end(const char* s) {
    return text_end(const_cast<char*>(s));
}
inline const char* text_last(const char* s) {
    return text_last(const_cast<char*>(s));
}
inline const char* text_nth(const char* s, char ch, int16_t n) {
    return text_nth(const_cast<char*>(s), ch, n);
}
inline const char* text_nth_last(const char* s, char ch, int16_t n) {
    return text_nth_last(const_cast<char*>(s), ch, n);
}
inline const char* text_last_of(const char* s, char ch) {
    return text_last_of(const_cast<char*>(s), ch);
}
inline const char* text_span_not(const char* s, const char* set) {
    return text_span_not(const_cast<char*>(s), set);
}
inline const char* text_find_char(const char* s, char ch) {
    return text_find_char(const_cast<char*>(s), ch);
}
