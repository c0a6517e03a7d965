#include "toolkit/dos/older/file_find.h"

#include <cstring>

namespace older {

int file_find_first(const char* path, int attr) {
    return pc::file_find_first(path, attr) == 0 ? 0 : 1;
}

int file_find_next() {
    return pc::file_find_next() == 0 ? 0 : 1;
}

pc::FindData* file_dta_get() {
    return pc::file_dta_get();
}

int file_list_dir(const char* pattern, int attr, DirEntry* entries) {
    int count = 0;
    for (int r = file_find_first(pattern, attr); r == 0; r = file_find_next()) {
        if (entries) {
            const pc::FindData* d = file_dta_get();
            std::memcpy(entries[count].name, d->name, sizeof entries[count].name);
            entries[count].name[12] = 0;
            entries[count].attr = d->attr;
        }
        ++count;
    }
    return count;
}

int file_set_attr(const char* path, int attr) {
    int r = pc::file_set_attr(path, attr);
    return r < 0 ? -r : 0;
}

int file_get_attr(const char* path) {
    return pc::file_get_attr(path);
}

}  // namespace older
