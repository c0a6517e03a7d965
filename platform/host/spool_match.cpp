// DOS wildcard matching of queued names, shared by the host's resident
// spooler and the simulated one.
#include <cctype>
#include <cstring>

#include "platform/spool.h"

namespace pc {

// The last component in the 11-character form of a DOS directory entry:
// base padded to 8, extension to 3, upper case; '*' fills its field with '?'.
static void expand(const char* name, char out[11]) {
    std::memset(out, ' ', 11);
    const char* dot = std::strchr(name, '.');
    const char* base_end = dot ? dot : name + std::strlen(name);
    int i = 0;
    for (const char* p = name; p < base_end && i < 8; ++p) {
        if (*p == '*') {
            while (i < 8) out[i++] = '?';
            break;
        }
        out[i++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    if (!dot) return;
    i = 8;
    for (const char* p = dot + 1; *p && i < 11; ++p) {
        if (*p == '*') {
            while (i < 11) out[i++] = '?';
            break;
        }
        out[i++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
}

bool spool_name_matches(const char* pattern, const char* name) {
    const char* ps = std::strrchr(pattern, '\\');
    const char* ns = std::strrchr(name, '\\');
    size_t pdir = ps ? static_cast<size_t>(ps - pattern) : 0;
    size_t ndir = ns ? static_cast<size_t>(ns - name) : 0;
    if (pdir != ndir) return false;
    for (size_t i = 0; i < pdir; ++i)
        if (std::toupper(static_cast<unsigned char>(pattern[i])) !=
            std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    char p[11], n[11];
    expand(ps ? ps + 1 : pattern, p);
    expand(ns ? ns + 1 : name, n);
    for (int i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

}  // namespace pc
