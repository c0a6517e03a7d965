#include "platform/console.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/format.h"

namespace pc {

int console_puts(const char* s) {
    return console_write(handle_stdout, s, static_cast<int>(std::strlen(s)));
}

int console_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = format_v(fmt, ap);
    va_end(ap);
    return console_write(handle_stdout, s.data(), static_cast<int>(s.size()));
}

}  // namespace pc
