// What a normalised path names: an existing entry, a directory, a pattern.
#pragma once

inline constexpr int path_exists = 1;  // at least one entry counts
inline constexpr int path_wild = 2;    // the path holds "*" or "?"
inline constexpr int path_dir = 4;     // the path names a directory

// Status bits of a normalised path (drive letter, colon, backslash, ...):
// 0, 1, 2, 3 or 5; -2 the drive letter is not valid; -8 the path has 80 or
// more characters.  Hidden entries and volume labels do not count.
int path_status(const char* path);
