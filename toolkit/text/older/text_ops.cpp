// The string operations of the converter's older build.
#include "toolkit/text/older/text_ops.h"

namespace older {

static bool in_set(const char* set, char c) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

static char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

static bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (upper(*a) != upper(*b)) return false;
    // The loop stops at the shorter string's end, so only two strings that end together are equal;
    // "ab" and "abc" are not.
    return *a == *b;
}

char text_last(const char* s) {
    // An empty string has no character before its end, so it must be caught before the [-1].
    return *s ? ::text_end(s)[-1] : 0;
}

char* text_keep_any(char* s, const char* set) {
    // q never gets ahead of p, so writing in place cannot destroy a character still to be read.
    char* q = s;
    for (char* p = s; *p; ++p)
        if (in_set(set, *p)) *q++ = *p;
    *q = 0;
    return s;
}

char* text_keep_number(char* s) {
    text_keep_any(s, "-0123456789");
    // The first pass keeps every minus sign; this one starts at the second character and drops all
    // but a leading one. "1-2" becomes "12" and "--5" becomes "-5".
    if (s[0] && s[1]) text_keep_any(s + 1, "0123456789");
    return s;
}

int16_t text_index_text(const char* s, const char* t, int16_t start) {
    if (start < 0 || *t == 0) return -1;
    int16_t len = ::text_length(s);
    int16_t tlen = ::text_length(t);
    for (int16_t p = start; p + tlen <= len; ++p)
        if (::text_compare_n(s + p, t, static_cast<uint32_t>(tlen)) == 0) return p;
    return -1;
}

char* text_sub(const char* s, int16_t start, int16_t n, char* dest) {
    int16_t len = ::text_length(s);
    int16_t k = 0;
    // The range test comes before any read of s[start + k]; a start outside s leaves k at 0 and
    // dest empty.
    if (start >= 0 && start < len)
        for (; k < n && s[start + k]; ++k) dest[k] = s[start + k];
    dest[k] = 0;
    return dest;
}

char* text_overwrite(char* s, int16_t pos, int16_t n, const char* t) {
    int16_t len = ::text_length(s);
    if (pos < 0 || pos >= len) return s;
    // The terminator of s is never overwritten, so its length stays the same: "WXYZ" put at 1 in
    // "abc" gives "aWX".
    for (int16_t k = 0; k < n && t[k] && pos + k < len; ++k) s[pos + k] = t[k];
    return s;
}

char* text_overwrite_all(char* s, int16_t pos, const char* t) {
    return text_overwrite(s, pos, ::text_length(t), t);
}

char* text_toggle(char* value, const char* a, const char* b) {
    // A value that equals neither text becomes a.
    return ::text_copy(value, same_ignoring_case(value, a) ? b : a);
}

char* text_cycle(char* value, const char* const* list, int16_t count) {
    // The first match returns at once, so the newly copied entry is not itself moved on.
    for (int16_t i = 0; i < count; ++i)
        if (same_ignoring_case(value, list[i]))
            return ::text_copy(value, list[i + 1 < count ? i + 1 : 0]);
    return value;
}

char* path_dir_prefix(const char* path, char* dest) {
    int16_t end = 0;  // one past the last '\' or ':'
    for (int16_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == ':') end = static_cast<int16_t>(i + 1);
    for (int16_t i = 0; i < end; ++i) dest[i] = path[i];
    dest[end] = 0;
    return dest;
}

}  // namespace older
