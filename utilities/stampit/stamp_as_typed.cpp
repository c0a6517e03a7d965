// One file named by its host names, checked and stamped by those names.
#include "utilities/stampit/stamp_as_typed.h"

#include <cstring>
#include <string>

#include "platform/dirs.h"
#include "platform/files.h"
#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/file_stamp.h"
#include "toolkit/dos/path_normalize.h"

static std::string upper_of(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// The typed path with each long name replaced by its first alias; false
// when a name could show as something of another length (a valid 8.3 name
// not in upper case may lose its name to a twin differing in case).
static bool stand_in(const std::string& typed, std::string* out) {
    size_t i = 0;
    if (typed.size() >= 2 && typed[1] == ':') {
        *out = typed.substr(0, 2);
        i = 2;
    }
    while (i <= typed.size()) {
        size_t end = typed.find_first_of("\\/", i);
        if (end == std::string::npos) end = typed.size();
        std::string part = typed.substr(i, end - i);
        if (!part.empty() && part != "." && part != "..") {
            char alone[13];
            if (pc::dos_name_alone(part.c_str(), alone) != 0) return false;
            // A name that shows as itself shows so only when no twin
            // differing in case comes before it: in upper case none can.
            if (part.size() <= 12 && upper_of(part) == alone) {
                if (part != alone) return false;
            } else {
                part = alone;
            }
        }
        *out += part;
        if (end < typed.size()) *out += typed[end];
        i = end + 1;
    }
    return true;
}

// Whether a name is longer than an 8.3 name may be (its base, up to the
// first dot, or what follows that dot), which the normaliser refuses.
static bool too_long_for_83(const std::string& part) {
    size_t dot = part.find('.');
    if (dot == std::string::npos) return part.size() > 8;
    return dot > 8 || part.size() - dot - 1 > 3;
}

// Whether typed is one name of an alias's shape, in upper case, in the
// current directory: it means a long name's entry, which the usual way
// would find through the current directory's own 8.3 path, from the root.
static bool alias_alone(const char* typed) {
    if (!std::strchr(typed, '~') || std::strpbrk(typed, "\\/:")) return false;
    char alone[13];
    return pc::dos_name_alone(typed, alone) == 0 && std::strcmp(alone, typed) == 0;
}

bool typed_file_found(const char* typed) {
    size_t n = std::strlen(typed);
    if (n == 0 || typed[0] == ' ' || typed[n - 1] == ' ' || std::strpbrk(typed, "*?")) return false;
    // Only a path the normaliser refuses as typed, or an alias alone: any
    // other is taken as typed.
    bool refused = alias_alone(typed);
    for (size_t i = 0; i <= n && !refused;) {
        size_t end = std::strcspn(typed + i, "\\/") + i;
        std::string part(typed + i, end - i);
        refused = part != ".." && too_long_for_83(part);
        i = end + 1;
    }
    if (!refused) return false;
    int attr = pc::file_get_attr(typed);
    if (attr < 0 || (attr & (attr_h | attr_v | attr_d))) return false;
    std::string form;
    if (!stand_in(typed, &form)) return false;
    char path[path_size];
    return path_form(form.data(), path) == 0;
}

int typed_file_stamp(const char* typed, CalDate* d, TimeRec* t) {
    if (stamp_check(d, t) != 0) return 0;
    int h = pc::file_open(typed, pc::open_read);
    if (h < 0) return 0;
    int r = handle_stamp_put(h, d, t);
    pc::file_close(h);
    return r == 0 ? 1 : 0;
}
