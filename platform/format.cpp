/*
 * Measures printf-style text before keeping it: up to 255 characters come straight from the stack
 * buffer, and longer ones are printed again into a string of the measured length.
 */
#include "platform/format.h"

#include <cstdio>

namespace pc {

std::string format_v(const char* fmt, va_list ap) {
    char small[256];  // most texts fit: one pass
    va_list again;
    // The first pass uses up ap; the second needs this copy.
    va_copy(again, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    std::string s;
    if (n >= 0 && n < static_cast<int>(sizeof small)) {
        s.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        s.resize(static_cast<size_t>(n));
        std::vsnprintf(s.data(), s.size() + 1, fmt, again);
    }
    va_end(again);
    return s;
}

std::string format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = format_v(fmt, ap);
    va_end(ap);
    return s;
}

}  // namespace pc
