// Directory search through the one search buffer of the program: find
// first and next, counting and listing the entries that pass the attribute
// filter, and the existence and size of a plain file.  Searches do not
// nest: the buffer holds the state of the search being walked.
#pragma once

#include <cstdint>

#include "platform/dirs.h"

// Every search made for matching asks for entries of every kind.
inline constexpr int search_all = 0x3F;

struct FileEntry {
    uint16_t attr;  // DOS attribute byte
    char name[13];  // "NAME.EXT" as DOS gives it
};

// The search buffer: the last entry found.
const pc::FindData* file_search_buffer();

// Makes the search buffer the transfer area and finds the first entry:
// 0, or the DOS error code negated.
int file_find_first(const char* path, int attr);
// 0 found, or the DOS error code negated.
int file_find_next();
// 1 when the buffer's name is not empty and all "." characters, else 0.
int file_is_dot_entry();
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
