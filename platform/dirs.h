// File search by attributes (DOS 1Ah, 2Fh, 4Eh, 4Fh), file stamps through
// a handle (5700h, 5701h) and file attributes by name (4300h, 4301h).
//
// Paths are DOS paths as in files.h.  A search's pattern is matched in the
// 11-character form of DOS names: "*" fills the rest of the base or the
// extension with "?", "?" matches any one character or the end, case does
// not count; "*.*" therefore matches names with and without an extension.
// DOS's attribute rules decide what a search returns: files with neither
// the hidden, system nor directory bit always; entries with any of those
// only when the search attribute has all of their bits; the volume label
// only when the search attribute has 08h.  "." and ".." come with the other
// entries of a directory that is not a root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

inline constexpr int dos_attr_readonly = 0x01;
inline constexpr int dos_attr_hidden = 0x02;
inline constexpr int dos_attr_system = 0x04;
inline constexpr int dos_attr_volume = 0x08;
inline constexpr int dos_attr_directory = 0x10;
inline constexpr int dos_attr_archive = 0x20;

// The disk transfer area of a search, in DOS's layout: 43 bytes.  The
// reserved part holds the machine's state of the search, so a search goes
// on from whatever area holds it.
#pragma pack(push, 1)
struct FindData {
    uint8_t reserved[21];
    uint8_t attr;
    uint16_t time;  // DOS packed time and date
    uint16_t date;
    uint32_t size;
    char name[13];  // "NAME.EXT", zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(FindData) == 43, "DOS disk transfer area layout");

// One entry of a directory as a machine names it.
struct DirName {
    std::string dos;  // "NAME.EXT" as DOS shows it, upper case
    std::string key;  // the machine's own name of the entry
};
// The same for an entry of a listing a slot keeps: both texts stay where
// they are while the slot holds that listing.
struct ListedName {
    const char* dos;
    const char* key;
};
struct DirEntryInfo {
    int attr = 0;
    uint16_t date = 0, time = 0;  // DOS packed (dirs_stamp.h)
    uint32_t size = 0;
};

// The number of searches that may be under way at once; a ninth reuses the
// place of the oldest.
inline constexpr int search_slots = 8;

struct DirOps {
    // 5700h / 5701h: the packed date and time of an open file handle (from
    // the files area).  0, or a negative DOS error (-6 invalid handle).
    int (*stamp_get)(const Machine* m, int handle, uint16_t* date, uint16_t* time);
    int (*stamp_set)(const Machine* m, int handle, uint16_t date, uint16_t time);
    // 4300h / 4301h: attribute bits of a file or directory, or a negative
    // DOS error; setting answers 0 or a negative DOS error (-5 refused).
    int (*attr_get)(const Machine* m, const char* path);
    int (*attr_set)(const Machine* m, const char* path, int attr);

    // What a machine supplies for the searches: a directory held open in
    // one of search_slots places, the directory a search path's directory
    // part names ("C:\DOS\", "", "D:").  dir_open answers 0, or -3 when it
    // is no directory, -15 for an invalid drive; *root tells a drive's root.
    int (*dir_open)(const Machine* m, int slot, const char* dir, bool* root);
    // Lists the open directory for the slot: every entry but "." and "..",
    // in the machine's order, kept by the slot until its dir_close or next
    // dir_list, however the directory changes meanwhile.  0 and the number
    // of entries in *count, or -3 when the directory cannot be read.
    int (*dir_list)(const Machine* m, int slot, size_t* count);
    // Entry i (below the count) of the slot's listing.
    ListedName (*dir_listed)(const Machine* m, int slot, size_t i);
    // The one entry a name typed by a user means (an 8.3 name or alias,
    // without wildcards): 0, or -2 when there is none or it could mean more
    // than one entry.
    int (*dir_lookup)(const Machine* m, int slot, const char* name, DirName* out);
    // The attributes, stamp and size of an entry by its key ("." and ".."
    // included), looked up anew: 0, or -2 when it is gone.  Any other error
    // is the search's answer, and the search stays on that entry.
    int (*dir_info)(const Machine* m, int slot, const char* key, DirEntryInfo* out);
    // The search of the slot is over.
    void (*dir_close)(const Machine* m, int slot);
    // 5701h on an entry of the open directory by its key, without a handle
    // or a path: the entry is opened for reading as a plain file, never
    // through a symbolic link, and its stamp set, a half given as null
    // keeping the file's own.  0, or a negative DOS error.  Optional: null
    // where a machine has no quicker way than opening the file by its path.
    int (*dir_stamp)(const Machine* m, int slot, const char* key, const uint16_t* date,
                     const uint16_t* time);
    // The 8.3 name a host name (no path) would show as were it alone in its
    // directory, into out (13 bytes): 0.  Beside other names it may show as
    // a later round's alias, which has the same length.  Optional: null
    // where a machine's names are 8.3 names already.
    int (*name_alone)(const Machine* m, const char* name, char* out);
};

// DOS's directory search, written once over the directory slots of the
// machine m; its transfer area is the program's, whichever machine runs it.
// 4Eh: the first entry matching path with search attribute attr, into the
// current transfer area.  0, or a negative DOS error: -2 nothing matches,
// -3 the directory does not exist, -15 invalid drive; an error of the
// machine's slots as they gave it.
int file_find_first(const Machine* m, const char* path, int attr);
// 4Fh: the next entry of the search in the current transfer area; 0, -18
// when there are no more, or an error of the machine's slots.
int file_find_next(const Machine* m);
// Stamps the entry the search of the current transfer area gave last, in
// the directory that search holds (DirOps::dir_stamp): 0, a negative DOS
// error, or -1 (invalid function) when the machine has no such way and
// the file is to be opened by its path.
int file_find_stamp(const Machine* m, const uint16_t* date, const uint16_t* time);
// 1Ah and 2Fh: set and get the current disk transfer area.
void file_dta_set(FindData* dta);
FindData* file_dta_get();

inline int file_find_first(const char* path, int attr) {
    return file_find_first(&machine(), path, attr);
}
inline int file_find_next() {
    return file_find_next(&machine());
}
inline int file_find_stamp(const uint16_t* date, const uint16_t* time) {
    return file_find_stamp(&machine(), date, time);
}
inline int handle_stamp_get(int h, uint16_t* date, uint16_t* time) {
    return machine().dirs->stamp_get(&machine(), h, date, time);
}
inline int handle_stamp_put(int h, uint16_t date, uint16_t time) {
    return machine().dirs->stamp_set(&machine(), h, date, time);
}
inline int file_get_attr(const char* path) {
    return machine().dirs->attr_get(&machine(), path);
}
// 0 and the 8.3 name a host name shows as alone (DirOps::name_alone), or
// a negative answer where the machine has no such names.
inline int dos_name_alone(const char* name, char* out) {
    const Machine& m = machine();
    return m.dirs->name_alone ? m.dirs->name_alone(&m, name, out) : -1;
}
inline int file_set_attr(const char* path, int attr) {
    return machine().dirs->attr_set(&machine(), path, attr);
}

// Shared by both machines: the 11-character form of a name or pattern
// (base padded to 8, extension to 3, "*" expanded), and matching in it.
void fcb_form(const char* name, char out[11]);
bool fcb_match(const char pattern[11], const char name[11]);
// DOS's rule of which entries a search attribute lets through.
bool search_attr_admits(int search_attr, int entry_attr);
// Where the name or pattern of a search path begins: after its last "\\"
// or "/", or after the drive's ":".
int search_name_at(const char* path);

}  // namespace pc
