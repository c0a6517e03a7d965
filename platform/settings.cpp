#include "platform/settings.h"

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

}  // namespace pc
