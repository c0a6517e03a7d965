// Find first / next around the program's one search buffer.
#include "toolkit/dos/file_find.h"

#include <climits>
#include <cstring>

#include "toolkit/dos/attr_filter.h"

static pc::FindData search_buf;

const pc::FindData* file_search_buffer() {
    return &search_buf;
}

int file_find_first(const char* path, int attr) {
    pc::dos_dta_set(&search_buf);
    return pc::dos_find_first(path, attr);
}

int file_find_next() {
    return pc::dos_find_next();
}

int file_is_dot_entry() {
    const char* n = search_buf.name;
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
    for (int r = file_find_first(path, search_all); r == 0; r = file_find_next()) {
        if (file_is_dot_entry() || !attr_filter_match(&filter, search_buf.attr)) continue;
        if (entries && count < limit) {
            entries[count].attr = search_buf.attr;
            std::memcpy(entries[count].name, search_buf.name, sizeof entries[count].name);
            entries[count].name[12] = 0;
        }
        ++count;
    }
    return count;
}

int file_exists(const char* path) {
    return file_find_first(path, 0) == 0 ? 1 : 0;
}

int32_t file_size(const char* path) {
    if (file_find_first(path, 0) != 0) return -1;
    // Sizes past the signed range are held at its top, never read as -1.
    return search_buf.size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(search_buf.size);
}
