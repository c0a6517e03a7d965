#include "platform/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

const char* setting(const char* name) {
    char key[64];
    size_t plen = std::strlen(setting_prefix);
    size_t nlen = std::strlen(name);
    if (plen + nlen >= sizeof key) return nullptr;
    std::memcpy(key, setting_prefix, plen);
    std::memcpy(key + plen, name, nlen + 1);
    const char* v = std::getenv(key);
    return (v && *v) ? v : nullptr;
}

int setting_number(const char* name, long lo, long hi, long fallback, long* out, char* why,
                   int n) {
    *out = fallback;
    const char* v = setting(name);
    if (!v) return 0;
    // Digits only (strtol alone would take blanks, a sign or "0x"); errno
    // tells a value beyond long apart from LONG_MAX itself.
    bool digits = *v != 0;
    for (const char* p = v; *p; ++p)
        if (*p < '0' || *p > '9') digits = false;
    errno = 0;
    long x = digits ? std::strtol(v, nullptr, 10) : 0;
    if (digits && errno == 0 && x >= lo && x <= hi) {
        *out = x;
        return 0;
    }
    if (why && n > 0) {
        // The value as typed, cut short and with control characters shown
        // as '?', so that the message never drives the terminal.
        char shown[44];
        size_t k = 0;
        for (const char* p = v; *p && k < 40; ++p)
            shown[k++] = (static_cast<unsigned char>(*p) < 32 || *p == 127) ? '?' : *p;
        std::strcpy(shown + k, std::strlen(v) > k ? "..." : "");
        std::snprintf(why, static_cast<size_t>(n), "%s%s=%s: not a number from %ld to %ld",
                      setting_prefix, name, shown, lo, hi);
    }
    return -1;
}

}  // namespace pc
