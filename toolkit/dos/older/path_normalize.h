// The older build of the path operations that the converter carries (and
// calls none of): absolute paths without any checks, and temporary files.
#pragma once

namespace older {

// Trims and upper-cases path, puts the drive letter and a colon in front
// (the current drive when none is given) and, unless the path begins with a
// backslash, the drive's current directory ending in a backslash; the rest
// follows unchanged.  out holds 128 bytes; returns out, or null when the
// result would not fit or the drive has no current directory.
char* path_absolute(const char* path, char* out);
// 1 when both paths give the same absolute text, else 0.
int path_same(const char* a, const char* b);
// DOS's create-unique-file service: dir is a directory path ending in a
// backslash (room for 13 more characters); the new name is appended to it.
// The new file's handle, or 256 plus DOS's error code.
int file_create_temp(char* dir, int attrs);

}  // namespace older
