#include "toolkit/dos/attr_filter.h"

#include <cstring>

int attr_filter_set(AttrFilter* f, char* spec) {
    if (!spec || !*spec) {
        static const AttrFilter def = {{2, 0, 2, 0, 0, 2}};
        *f = def;
        return 0;
    }
    for (char* p = spec; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
    static const char allowed[] = "RHSVDA!";
    int seen[7] = {};
    for (const char* p = spec; *p; ++p) {
        const char* k = std::strchr(allowed, *p);
        if (!k) return -1;
        if (seen[k - allowed]++) return -2;
    }
    const char* bang = std::strchr(spec, '!');
    for (int i = 0; i < 6; ++i) {
        const char* at = std::strchr(spec, attr_letters[i]);
        f->sel[i] = static_cast<int16_t>(!at ? 2 : (!bang || at < bang) ? 1 : 0);
    }
    return 0;
}

int attr_filter_match(const AttrFilter* f, int attr) {
    bool any_wanted = false, has_wanted = false;
    for (int i = 0; i < 6; ++i) {
        bool set = (attr >> i) & 1;
        if (f->sel[i] == 0 && set) return 0;
        if (f->sel[i] == 1) {
            any_wanted = true;
            has_wanted = has_wanted || set;
        }
    }
    return !any_wanted || has_wanted ? 1 : 0;
}
