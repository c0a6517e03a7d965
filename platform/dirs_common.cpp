// DOS's name matching, search-attribute rule and the parts of a search
// path, shared by both machines.
#include <cstring>

#include "platform/dirs.h"

namespace pc {

static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Copies one field (base or extension) of at most width characters; a "*"
// fills the rest of the field with "?" and ends it.  Returns the position
// after the field's text.
static const char* fcb_field(const char* s, char* out, int width) {
    int i = 0;
    for (; *s && *s != '.'; ++s) {
        if (*s == '*') {
            while (i < width) out[i++] = '?';
        } else if (i < width) {
            out[i++] = upper(*s);
        }
    }
    while (i < width) out[i++] = ' ';
    return s;
}

void fcb_form(const char* name, char out[11]) {
    std::memset(out, ' ', 11);
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        std::memcpy(out, name, std::strlen(name));
        return;
    }
    const char* s = fcb_field(name, out, 8);
    if (*s == '.') fcb_field(s + 1, out + 8, 3);
}

bool fcb_match(const char pattern[11], const char name[11]) {
    for (int i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

bool search_attr_admits(int search_attr, int entry_attr) {
    if (entry_attr & dos_attr_volume) return (search_attr & dos_attr_volume) != 0;
    if (search_attr == dos_attr_volume) return false;  // labels only
    int special = entry_attr & (dos_attr_hidden | dos_attr_system | dos_attr_directory);
    return (special & ~search_attr) == 0;
}

int search_name_at(const char* path) {
    const char* cut = path;
    for (const char* q = path; *q; ++q)
        if (*q == '\\' || *q == '/' || (q == path + 1 && *q == ':')) cut = q + 1;
    return static_cast<int>(cut - path);
}

}  // namespace pc
