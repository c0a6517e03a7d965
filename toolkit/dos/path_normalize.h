// Paths in DOS form: one canonical absolute form (drive letter, colon,
// backslash, components separated by single backslashes), checked against
// the 8.3 rules on the way; comparing, splitting and remaking paths.  Each
// operation answers an error code below or the status bits of path_status
// for the path it produced.  The module's three buffers are shared, so it
// is not re-entrant.
#pragma once

inline constexpr int path_err_invalid =
    -1;  // "\\", a wildcard before a '\', a misplaced ':', ".." at the root, ".."
inline constexpr int path_err_drive = -2;      // invalid drive, or no current directory for it
inline constexpr int path_err_no_disk = -3;    // no diskette in the drive whose directory is needed
inline constexpr int path_err_empty = -4;      // null, or empty after trimming
inline constexpr int path_err_no_output = -5;  // no output buffer given
inline constexpr int path_err_too_long = -6;   // more than 79 characters given
inline constexpr int path_err_same_buffer = -7;  // input and output are the same buffer
inline constexpr int path_err_result_long = -8;  // the result would exceed 78 characters
inline constexpr int path_err_name_long = -9;    // a component longer than 12 characters
inline constexpr int path_err_ext_long = -10;    // an extension longer than 3 characters
inline constexpr int path_err_base_long = -11;   // a base longer than 8 characters
inline constexpr int path_err_dot = -12;         // a component that begins with "." and is not ".."

// Room for any path the module produces, and its terminator.
inline constexpr int path_size = 80;

// Trims blanks off path and turns '/' into '\', both in place, and writes
// its normalised form into the caller's out (path_size bytes);
// path_err_no_output when out is null.
int path_normalize(char* path, char* out);
// As path_normalize, without looking at the disk: 0 once the form is made.
int path_form(char* path, char* out);
// 1 when both paths normalise to the same text regardless of case, 0 when
// they differ, -1 when the first does not normalise, -2 the second.
int path_same(char* a, char* b);
// Drive (3 bytes: letter and colon), directory, name and extension of a
// path, each output optional (path_size bytes each): 1 something matches,
// 0 nothing does, or an error code.
int path_split(char* path, char* drive, char* dir, char* name, char* ext);
// Joins drive, directory and name (each optional) and normalises the result
// into out; a name alone is taken relative to the current directory.
int path_make(char* out, const char* drive, const char* dir, const char* name);
