// What both machines' spoolers do alike: matching a queued name against a
// cancel pattern by the 8.3 rules of the directory search.
#include <cstring>

#include "platform/dirs.h"
#include "platform/spool.h"

namespace pc {

static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool spool_name_matches(const char* pattern, const char* name) {
    const char* ps = std::strrchr(pattern, '\\');
    const char* ns = std::strrchr(name, '\\');
    size_t pdir = ps ? static_cast<size_t>(ps - pattern) : 0;
    size_t ndir = ns ? static_cast<size_t>(ns - name) : 0;
    if (pdir != ndir) return false;
    for (size_t i = 0; i < pdir; ++i)
        if (upper(pattern[i]) != upper(name[i])) return false;
    char p[11], n[11];
    fcb_form(ps ? ps + 1 : pattern, p);
    fcb_form(ns ? ns + 1 : name, n);
    return fcb_match(p, n);
}

}  // namespace pc
