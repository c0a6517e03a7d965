// Long host names in a typed path turned into the names a search shows.
#include "toolkit/dos/path_short.h"

#include <cstring>
#include <string>

#include "toolkit/dos/file_find.h"

int path_short_form(const char* path, char* out, int n) {
    std::string in = path ? path : "";
    std::string done;
    size_t i = 0;
    if (in.size() >= 2 && in[1] == ':') {
        done = in.substr(0, 2);
        i = 2;
    }
    int replaced = 0;
    FileSearch s;
    while (i <= in.size()) {
        size_t end = in.find_first_of("\\/", i);
        if (end == std::string::npos) end = in.size();
        std::string part = in.substr(i, end - i);
        if (!part.empty() && part != "." && part != ".." &&
            part.find_first_of("*?") == std::string::npos &&
            file_find_first(&s, (done + part).c_str(), search_all) == 0 && !file_is_dot_entry(&s)) {
            const char* shown = s.dta.name;
            if (part != shown) {
                part = shown;
                replaced = 1;
            }
        }
        done += part;
        if (end < in.size()) done += in[end];
        i = end + 1;
    }
    if (done.size() + 1 > static_cast<size_t>(n)) return -1;
    std::memcpy(out, done.c_str(), done.size() + 1);
    return replaced;
}
