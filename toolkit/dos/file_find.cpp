// Find first / next in the caller's search record.
#include "toolkit/dos/file_find.h"

#include <climits>
#include <cstring>

#include "toolkit/dos/attr_filter.h"

int file_find_first(FileSearch* s, const char* path, int attr) {
    pc::file_dta_set(&s->dta);
    return pc::file_find_first(path, attr);
}

int file_find_next(FileSearch* s) {
    pc::file_dta_set(&s->dta);
    return pc::file_find_next();
}

int file_is_dot_entry(const FileSearch* s) {
    const char* n = s->dta.name;
    if (!n[0]) return 0;
    for (; *n; ++n)
        if (*n != '.') return 0;
    return 1;
}

int file_list_matches(const char* path, char* spec, FileEntry* entries) {
    return file_list_matches_up_to(path, spec, entries, INT_MAX);
}

int file_list_matches_up_to(const char* path, char* spec, FileEntry* entries, int limit) {
    AttrFilter filter;
    if (attr_filter_set(&filter, spec) < 0) return -1;
    int count = 0;
    FileSearch s;
    for (int r = file_find_first(&s, path, search_all); r == 0; r = file_find_next(&s)) {
        if (file_is_dot_entry(&s) || !attr_filter_match(&filter, s.dta.attr)) continue;
        if (entries && count < limit) {
            entries[count].attr = s.dta.attr;
            std::memcpy(entries[count].name, s.dta.name, sizeof entries[count].name);
            entries[count].name[12] = 0;
        }
        ++count;
    }
    return count;
}

int file_exists(const char* path) {
    FileSearch s;
    return file_find_first(&s, path, 0) == 0 ? 1 : 0;
}

int32_t file_size(const char* path) {
    FileSearch s;
    if (file_find_first(&s, path, 0) != 0) return -1;
    // Sizes past the signed range are held at its top, never read as -1.
    return s.dta.size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(s.dta.size);
}
