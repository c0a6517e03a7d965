#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {

int console_puts(const char* s) {
    return console_write(handle_stdout, s, static_cast<int>(std::strlen(s)));
}

int console_printf(const char* fmt, ...) {
    char small[512];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    if (n < 0) return n;
    if (n < static_cast<int>(sizeof small)) return console_write(handle_stdout, small, n);
    std::vector<char> big(static_cast<size_t>(n) + 1);
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    return console_write(handle_stdout, big.data(), n);
}

}  // namespace pc
