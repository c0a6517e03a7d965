// Probing a path with a search of its own, under a filter of its own.
#include "toolkit/dos/path_status.h"

#include <cstring>

#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/drives.h"
#include "toolkit/dos/file_find.h"

int path_status(const char* path) {
    size_t len = std::strlen(path);
    if (len >= 80) return -8;
    if (!drive_valid(path[0])) return -2;
    if (len == 3) return path_exists | path_dir;  // a root: no disk touched
    int wild = std::strpbrk(path, "*?") ? path_wild : 0;
    const AttrFilter probe = {{2, 0, 2, 0, 2, 2}};
    // Only whether the count is above zero matters, so the walk ends at the
    // first entry that counts (for a name without wildcards the only one).
    int count = 0;
    FileSearch s;
    for (int r = file_find_first(&s, path, search_all); r == 0 && count == 0; r = file_find_next(&s))
        if (!file_is_dot_entry(&s) && attr_filter_match(&probe, s.dta.attr)) ++count;
    int exists = count > 0 ? path_exists : 0;
    if (wild) return wild | exists;
    if (!exists) return 0;
    return (s.dta.attr & attr_d) ? path_exists | path_dir : path_exists;
}
