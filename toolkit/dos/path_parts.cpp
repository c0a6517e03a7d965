// Comparing, splitting and remaking paths through the normaliser.
#include <cstring>

#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/file_find.h"
#include "toolkit/dos/path_normalize.h"

constexpr size_t joined_size = path_size + 16;  // a split or joined path

static void upcase(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 32);
}

int path_same(char* a, char* b) {
    char joined[joined_size], second[path_size];
    if (path_normalize(a, joined) < 0) return -1;
    if (path_normalize(b, second) < 0) return -2;
    upcase(joined);
    upcase(second);
    return std::strcmp(joined, second) == 0 ? 1 : 0;
}

int path_split(char* path, char* drive, char* dir, char* name, char* ext) {
    if (name) *name = 0;
    if (ext) *ext = 0;
    if (!path) return path_err_empty;
    if (std::strlen(path) > 79) return path_err_too_long;
    char joined[joined_size];
    int r = path_normalize(path, joined);
    if (r < 0) return r;
    if (drive) {
        drive[0] = joined[0];
        drive[1] = joined[1];
        drive[2] = 0;
    }
    if (std::strlen(joined) == 3) {
        if (dir) std::strcpy(dir, "\\");
        return 1;
    }
    FileSearch s;
    int found = file_find_first(&s, joined, search_all) == 0 ? 1 : 0;
    bool wild = std::strpbrk(joined, "*?") != nullptr;
    if (!wild && found && (s.dta.attr & attr_d)) {
        if (dir) std::strcpy(dir, joined + 2);
        return found;
    }
    char* cut = std::strrchr(joined, '\\');
    if (dir) {
        size_t n = static_cast<size_t>(cut - (joined + 2));
        if (n == 0) {
            std::strcpy(dir, "\\");
        } else {
            std::memcpy(dir, joined + 2, n);
            dir[n] = 0;
        }
    }
    if (name) std::strcpy(name, cut + 1);
    if (ext) {
        const char* dot = std::strchr(cut + 1, '.');
        std::strcpy(ext, dot ? dot + 1 : "");
    }
    return found;
}

// Appends s to the joined path; false when it would not fit.
static bool append(char* joined, size_t* len, const char* s) {
    size_t n = std::strlen(s);
    if (*len + n >= joined_size) return false;
    std::memcpy(joined + *len, s, n + 1);
    *len += n;
    return true;
}

int path_make(char* out, const char* drive, const char* dir, const char* name) {
    if (!out) return path_err_no_output;
    char joined[joined_size] = "";
    size_t len = 0;
    if (drive && !append(joined, &len, drive)) return path_err_too_long;
    if (dir) {
        if (!append(joined, &len, dir)) return path_err_too_long;
        for (char* p = joined; *p; ++p)
            if (*p == '/') *p = '\\';
    }
    if (name) {
        // With nothing before it the name stays relative to the current directory.
        if (len && joined[len - 1] != '\\' && joined[len - 1] != ':' && !append(joined, &len, "\\"))
            return path_err_too_long;
        if (!append(joined, &len, name)) return path_err_too_long;
    }
    return path_normalize(joined, out);
}
