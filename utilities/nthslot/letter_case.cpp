/*
 * Changes letter case in place by arithmetic on ASCII codes, so the locale has no influence and
 * other bytes stay as they are.
 */
#include "letter_case.h"

static bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
static bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
static bool is_letter(char c) {
    return is_lower(c) || is_upper(c);
}
static bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char* text_upper(char* s) {
    for (char* p = s; *p; ++p)
        if (is_lower(*p)) *p = static_cast<char>(*p - 'a' + 'A');
    return s;
}

char* text_lower(char* s) {
    for (char* p = s; *p; ++p)
        if (is_upper(*p)) *p = static_cast<char>(*p - 'A' + 'a');
    return s;
}

char* text_capitalize(char* s, int every_word) {
    text_lower(s);
    if (*s == 0) return s;
    if (is_lower(s[0])) s[0] = static_cast<char>(s[0] - 'a' + 'A');
    for (char* p = s + 1; *p; ++p) {
        // This neighbour may already have been raised, but it still counts as a letter, so "big"
        // becomes "Big" and not "BIg".
        char before = p[-1];
        if (is_lower(*p) && !is_letter(before) && (every_word || is_space(before)))
            *p = static_cast<char>(*p - 'a' + 'A');
    }
    return s;
}
