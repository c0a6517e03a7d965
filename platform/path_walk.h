// DOS paths read once for every machine: which drive, which directories and
// which name a path means, and each drive's current directory.
//
// A path is read as DOS reads it: a character and a colon first name the
// drive (a letter of either case; anything else is an invalid drive), '\'
// and '/' both part names, a path not starting with one of them starts at
// the drive's current directory, empty names are passed over, "." and ".."
// are taken away before any name is looked up (".." never above the root,
// even past a name that does not exist), a name's trailing dots and blanks
// are dropped, and a wildcard in a directory's name finds no directory.
// Only then is each name left looked up, in the directory before it,
// through the machine's own look-up (PathSlots).
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

inline constexpr int drive_count = 26;

// A directory of a drive: the machine's own names of its components from
// the root (empty for the root).
using DirParts = std::vector<std::string>;

// The current drive and each drive's current directory, which a machine
// keeps in its drives' record.
struct DriveDirs {
    int current = 2;  // 0 = A
    DirParts cwd[drive_count];
};

// What a machine gives the path rules.
struct PathSlots {
    DriveDirs& (*dirs)(const Machine* m);
    // Whether a drive (0 = A) holds files: 0, or -15.
    int (*drive_check)(const Machine* m, int drive);
    // The one entry a name typed by a user means in directory dir of drive
    // (no "." or "..", trailing dots and blanks gone): 0 with the machine's
    // name of it; -2 none, -5 more than one (an alias they share); -3 dir is
    // no directory (asked only when the name is not found).
    int (*lookup)(const Machine* m, int drive, const DirParts& dir, const std::string& name,
                  std::string* found);
    // A directory as DOS 47h says it ("" for the root, "DOS\UTIL"): 0, or -3
    // when it is no directory (any more).
    int (*dos_text)(const Machine* m, int drive, const DirParts& dir, std::string* dos);
};

// What a path means.
struct PathWalk {
    int drive = -1;   // 0 = A
    // The machine's names from the root of the entry the path names, or,
    // when missing is set, of the directory that would hold it.
    DirParts found;
    // The last name when nothing has it, as typed without its trailing dots
    // and blanks.
    std::string missing;
    bool ambiguous = false;  // missing because it means more than one entry
};

// 0, or a negative DOS error: -15 an invalid drive, -3 a directory on the
// way that does not exist (or a wildcard in its name).
int path_walk(const Machine* m, const PathSlots& s, const char* path, PathWalk* out);

// The names alone, nothing looked up: the drive, and the names that are
// left once "." and ".." are taken away, those of the current directory
// first (the machine's own, *typed_from of them), then those typed (without
// their trailing dots and blanks).  0, -15 or -3 as path_walk answers.
int path_names(const Machine* m, const PathSlots& s, const char* path, int* drive,
               DirParts* names, size_t* typed_from);

// A name as DOS compares it: without its trailing dots and blanks ("." and
// ".." stay as they are).
std::string dos_name_trim(const std::string& name);

// The drive a path names (a character before a colon), else the current one;
// -15 when that character is no letter.
int path_drive(const Machine* m, const PathSlots& s, const char* path);

// The DOS drive services over the path rules (drive numbers as DriveOps
// counts them).  drive_dirs_select answers 0, or -15 for a drive that does
// not hold files; the others answer as DriveOps::chdir and ::getcwd do.  A
// current directory that vanished gives way to its nearest ancestor that
// still exists, as if its removal had moved the drive up.
int drive_dirs_select(const Machine* m, const PathSlots& s, int drive);
int drive_dirs_chdir(const Machine* m, const PathSlots& s, const char* path);
int drive_dirs_getcwd(const Machine* m, const PathSlots& s, int drive1, char* out);

}  // namespace pc
