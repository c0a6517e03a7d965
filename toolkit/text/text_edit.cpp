// Changing strings in place: stripping, removing, filling, padding,
// translating.
#include "toolkit/text/text_ops.h"

static bool in_set(const char* set, char c) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

char* text_clear(char* s) {
    s[0] = 0;
    return s;
}

char* text_strip_lead(char* s, char ch) {
    // A ch of 0 would match the terminator and carry the loop below past the end of the string.
    if (ch == 0) return s;
    char* p = s;
    while (*p == ch) ++p;
    if (p != s) {
        char* q = s;
        // Moves the rest down, terminator included. Front to back is right here, since the target
        // lies before the source.
        while ((*q++ = *p++) != 0) {
        }
    }
    return s;
}

char* text_strip_trail(char* s, char ch) {
    if (ch == 0) return s;
    // Works back from the end and stops at s, so a string made up of ch alone becomes empty
    // without a read before its start.
    char* p = text_end(s);
    while (p != s && p[-1] == ch) *--p = 0;
    return s;
}

char* text_strip_lead_blanks(char* s) {
    return text_strip_lead(s, ' ');
}
char* text_strip_trail_blanks(char* s) {
    return text_strip_trail(s, ' ');
}
char* text_trim(char* s) {
    // Stripping the end first leaves fewer characters for the front strip to move.
    return text_strip_lead(text_strip_trail(s, ' '), ' ');
}
char* text_strip_both(char* s, char ch) {
    return text_strip_lead(text_strip_trail(s, ch), ch);
}

char* text_remove_any(char* s, const char* set) {
    // Kept characters move down in place; q is never ahead of p.
    char* q = s;
    for (char* p = s; *p; ++p)
        if (!in_set(set, *p)) *q++ = *p;
    *q = 0;
    return s;
}

char* text_remove_blanks(char* s) {
    return text_remove_any(s, " ");
}

char* text_fill(char* buffer, char ch, int16_t n) {
    int16_t i = 0;
    for (; i < n; ++i) buffer[i] = ch;
    // buffer needs room for n + 1 characters. With n zero or negative the result is an empty
    // string.
    buffer[i] = 0;
    return buffer;
}

char* text_blanks(char* buffer, int16_t n) {
    return text_fill(buffer, ' ', n);
}

char* text_drop_tail(char* s, int16_t n) {
    int16_t len = text_length(s);
    if (n < 0) return s;
    // Dropping as much as the length or more cuts at 0: 5 off "ab" leaves "".
    s[n >= len ? 0 : len - n] = 0;
    return s;
}

char* text_translate(char* s, const char* from, const char* to) {
    if (s == nullptr) return nullptr;
    int16_t to_len = text_length(to);
    for (char* p = s; *p; ++p) {
        int16_t k = text_index(from, *p, 0);
        // A character of from beyond the length of to has no partner and stays. Each position is
        // translated once, so swapping "ab" for "ba" works.
        if (k >= 0 && k < to_len) *p = to[k];
    }
    return s;
}

char* text_replace_char(char* s, char a, char b) {
    const char from[2] = {a, 0};
    // If b is 0, to is empty and s stays unchanged.
    const char to[2] = {b, 0};
    return text_translate(s, from, to);
}

char* text_set_all(char* s, char ch) {
    for (char* p = s; *p; ++p) *p = ch;
    return s;
}

char* text_pad_right(char* s, char ch, int16_t width) {
    // Padding with 0 would only add terminators, so s is left alone.
    if (ch == 0) return s;
    int16_t len = text_length(s);
    while (len < width) s[len++] = ch;
    // s needs room for width + 1 characters. A string already long enough just gets its terminator
    // rewritten in place.
    s[len] = 0;
    return s;
}

char* text_pad_left(char* s, char ch, int16_t width) {
    if (ch == 0) return s;
    int16_t len = text_length(s);
    if (len >= width) return s;
    int16_t shift = static_cast<int16_t>(width - len);
    // Going backwards keeps the overlapping part intact. For "ab" and width 5 the shift is 3: the
    // terminator goes to 5, 'b' to 4 and 'a' to 3, which frees 0 to 2 for ch.
    for (int16_t i = len; i >= 0; --i) s[i + shift] = s[i];  // the terminator first
    for (int16_t i = 0; i < shift; ++i) s[i] = ch;
    return s;
}

void mem_swap(void* a, void* b, int16_t n) {
    auto* pa = static_cast<unsigned char*>(a);
    auto* pb = static_cast<unsigned char*>(b);
    // Swaps byte by byte, so no second buffer is needed; the two areas must not overlap.
    for (int16_t i = 0; i < n; ++i) {
        unsigned char t = pa[i];
        pa[i] = pb[i];
        pb[i] = t;
    }
}

char* text_copy(char* dest, const char* src) {
    char* d = dest;
    // The test follows the assignment, so the terminator is copied too. dest must have room for
    // it.
    while ((*d++ = *src++) != 0) {
    }
    return dest;
}

char* text_append(char* dest, const char* src) {
    // The copy starts on dest's terminator. src must not be dest itself, since that terminator is
    // overwritten first and the copy would find no end.
    text_copy(text_end(dest), src);
    return dest;
}
