// Stamping every file that matches a pattern and passes the filter.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/dirs.h"
#include "platform/files.h"
#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/file_find.h"
#include "toolkit/dos/file_stamp.h"
#include "toolkit/dos/path_normalize.h"

static void miss(StampMissed* missed, const char* full) {
    if (!missed) return;
    if (missed->count < file_stamp_missed_kept)
        std::snprintf(missed->names[missed->count], sizeof missed->names[0], "%s", full);
    ++missed->count;
}

int file_stamp_missed_count(const StampMissed* missed) {
    return missed->count;
}

const char* file_stamp_missed(const StampMissed* missed, int i) {
    return i >= 0 && i < missed->count && i < file_stamp_missed_kept ? missed->names[i] : nullptr;
}

// The packed words of the halves given (a half not given packed with a
// stand-in that is never written); false when they cannot be packed.
static bool pack_halves(const CalDate* d, const TimeRec* t, uint16_t words[2]) {
    CalDate day{};
    day.day = 1;
    day.month = 1;
    day.year = 1980;
    TimeRec at{};
    unsigned date, time;
    if (!stamp_pack(d ? d : &day, t ? t : &at, &date, &time)) return false;
    words[0] = static_cast<uint16_t>(date);
    words[1] = static_cast<uint16_t>(time);
    return true;
}

int file_stamp_set_all(char* path, char* spec, CalDate* d, TimeRec* t, StampMissed* missed) {
    if (missed) missed->count = 0;
    if (int refused = stamp_check(d, t)) return refused;
    AttrFilter filter;
    if (attr_filter_set(&filter, spec) < 0) return stamp_err_spec;
    char drive[3], dir[path_size], name[path_size];
    if (path_split(path, drive, dir, name, nullptr) < 0) return stamp_err_path;
    // A path that names a directory is searched as an entry of its parent,
    // so the names found are joined to the parent.
    if (!name[0] && std::strcmp(dir, "\\") != 0) {
        char* cut = std::strrchr(dir, '\\');
        cut[cut == dir ? 1 : 0] = 0;
    }
    size_t dlen = std::strlen(dir);
    uint16_t words[2];
    bool packed = pack_halves(d, t, words);
    int count = 0;
    FileSearch s;
    for (int r = file_find_first(&s, path, search_all); r == 0; r = file_find_next(&s)) {
        const pc::FindData* f = &s.dta;
        if (file_is_dot_entry(&s) || !attr_filter_match(&filter, f->attr)) continue;
        // Only files can be opened; a directory or label is never stamped.
        if (f->attr & (attr_d | attr_v)) continue;
        // Joined as path_make joins, without a normalising probe: a second
        // search here would overwrite the one being walked.
        char full[path_size + 16];
        std::strcpy(full, drive);
        std::strcat(full, dir);
        if (dlen == 0 || dir[dlen - 1] != '\\') std::strcat(full, "\\");
        std::strcat(full, f->name);
        // In the directory the search holds, by the file's own name there:
        // the path is not resolved again for every file.
        if (packed) {
            int stamped = pc::file_find_stamp(d ? &words[0] : nullptr, t ? &words[1] : nullptr);
            if (stamped == 0) {
                ++count;
                continue;
            }
            if (stamped != -pc::dos_err_function) {
                miss(missed, full);
                continue;
            }
        }
        int h = pc::file_open(full, pc::open_read);
        if (h < 0) {
            miss(missed, full);
            continue;
        }
        CalDate date{};
        TimeRec time{};
        // The half to keep must be known, or the file keeps its stamp as it is.
        if ((!d || !t) && handle_stamp_get(h, &date, &time) != 0) {
            pc::file_close(h);
            miss(missed, full);
            continue;
        }
        if (d) date = *d;
        if (t) time = *t;
        // Only a stamp that was written counts; the others are named.
        if (handle_stamp_put(h, &date, &time) == 0)
            ++count;
        else
            miss(missed, full);
        pc::file_close(h);
    }
    return count;
}
