// Directory search: find first and next in a search record the caller
// keeps, counting and listing the entries that pass the attribute filter,
// and the existence and size of a plain file.  Each search goes on from its
// own record, so searches may nest (while fewer than pc::search_slots are
// begun during a walk).
#pragma once

#include <cstdint>

#include "platform/dirs.h"

// Every search made for matching asks for entries of every kind.
inline constexpr int search_all = 0x3F;

struct FileEntry {
    uint16_t attr;  // DOS attribute byte
    char name[13];  // "NAME.EXT" as DOS gives it
};

// A search: DOS's transfer area, which holds the last entry found and where
// the search stands.
struct FileSearch {
    pc::FindData dta{};
};

// Makes the record's area the transfer area and finds the first entry:
// 0, or the DOS error code negated.
int file_find_first(FileSearch* s, const char* path, int attr);
// The next entry of the record's search: 0 found, or the DOS error code negated.
int file_find_next(FileSearch* s);
// 1 when the last name found is not empty and all "." characters, else 0.
int file_is_dot_entry(const FileSearch* s);
// Reads a filter from spec (upper-cased in place), then counts, and when
// entries is given stores, the entries that pass it: the count, 0 nothing
// found, -1 a bad spec.
int file_list_matches(const char* path, char* spec, FileEntry* entries);
// The same, storing at most limit entries (the count still counts them all),
// for callers whose array was sized by an earlier count of a directory that
// may have grown since.
int file_list_matches_up_to(const char* path, char* spec, FileEntry* entries, int limit);
// Whether a plain file (search attribute 0) matches path.
int file_exists(const char* path);
// Its size (held at 2147483647 for a larger file), or -1 when nothing matches.
int32_t file_size(const char* path);
