// Finding and counting characters.
#include "toolkit/text/text_ops.h"

static inline unsigned char byte(char c) {
    return static_cast<unsigned char>(c);
}

// The loop ends at the set's terminator, so 0 is never a member.
static bool in_set(const char* set, char c) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

char* text_end(char* s) {
    while (*s) ++s;
    return s;
}

char* text_last(char* s) {
    // The empty case is split off because end - 1 would lie before the string.
    return *s ? text_end(s) - 1 : nullptr;
}

int16_t text_count(const char* s, char ch) {
    int16_t n = 0;
    for (; *s; ++s)
        if (*s == ch) ++n;
    return n;
}

int text_has_double(const char* s, char ch) {
    if (ch == 0) return 0;
    // On an empty string s[0] ends the test, so s[1] is not read.
    for (; s[0] && s[1]; ++s)
        if (s[0] == ch && s[1] == ch) return 1;
    return 0;
}

int16_t text_index(const char* s, char ch, int16_t start) {
    if (start < 0) return -1;
    // Walks up from 0 because s[start] may lie past the terminator. A start equal to the length
    // passes here and ends the next loop at once.
    for (int16_t i = 0; i < start; ++i)
        if (s[i] == 0) return -1;  // start lies beyond the end
    for (int16_t i = start; s[i]; ++i)
        if (s[i] == ch) return i;
    return -1;
}

int16_t text_index_any(const char* s, const char* set) {
    for (int16_t i = 0; s[i]; ++i)
        if (in_set(set, s[i])) return i;
    return -1;
}

int text_char_after(const char* s, char a, char b) {
    if (a == b) return 0;
    while (*s && *s != a) ++s;
    if (!*s) return 0;
    // Starts after the first a, so an earlier b does not count: for a = 'x' and b = 'y', "yx"
    // gives 0 and "yxy" gives 1.
    for (++s; *s; ++s)
        if (*s == b) return 1;
    return 0;
}

int text_all_char(const char* s, char ch) {
    if (ch == 0 || *s == 0) return 0;
    for (; *s; ++s)
        if (*s != ch) return 0;
    return 1;
}

char* text_nth(char* s, char ch, int16_t n) {
    if (n <= 0) return nullptr;
    for (; *s; ++s)
        if (*s == ch && --n == 0) return s;
    return nullptr;
}

char* text_nth_last(char* s, char ch, int16_t n) {
    if (n <= 0) return nullptr;
    // Stepping back before comparing leaves out the terminator and never goes below s.
    for (char* p = text_end(s); p != s;) {
        --p;
        if (*p == ch && --n == 0) return p;
    }
    return nullptr;
}

char* text_last_of(char* s, char ch) {
    return text_nth_last(s, ch, 1);
}

char* text_span_not(char* s, const char* set) {
    // Because of this return, text_only_from answers 0 for an empty set, even when s is empty too.
    if (*set == 0) return s;
    for (; *s; ++s)
        if (!in_set(set, *s)) return s;
    return nullptr;
}

int text_only_from(const char* s, const char* set) {
    return text_span_not(s, set) == nullptr ? 1 : 0;
}

int16_t text_length(const char* s) {
    int16_t n = 0;
    while (s[n]) ++n;
    return n;
}

int text_compare(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    if (byte(*a) == byte(*b)) return 0;
    // Unsigned bytes put 0xE9 above 'z' even where char is signed.
    return byte(*a) < byte(*b) ? -1 : 1;
}

int text_compare_n(const char* a, const char* b, uint32_t n) {
    for (; n > 0; --n, ++a, ++b) {
        if (*a != *b) return byte(*a) < byte(*b) ? -1 : 1;
        if (*a == 0) return 0;
    }
    return 0;
}

char* text_find_char(char* s, char ch) {
    for (;; ++s) {
        // Tested before the terminator so that ch = 0 finds it.
        if (*s == ch) return s;
        if (*s == 0) return nullptr;
    }
}

int addr_compare(const void* a, const void* b) {
    auto pa = reinterpret_cast<uintptr_t>(a);
    auto pb = reinterpret_cast<uintptr_t>(b);
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}
