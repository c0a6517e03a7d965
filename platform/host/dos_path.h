// From a DOS path to the host file it names.
#pragma once

#include <string>

#include "platform/path_walk.h"

namespace pc::host {

// The path rules over the host's directories: a drive is mapped, a name is
// looked up through the 8.3 view, a directory is said in 8.3 names.  Each
// function below reads the path on the drives of host machine m, or of the
// program's host machine when given none.
extern const PathSlots host_paths;

// Resolves a DOS path (as path_walk.h reads it, names matched
// case-insensitively and through their 8.3 aliases) to a host path.  The
// last component need not exist.  0, or a negative DOS error: -15 for an
// unmapped drive, -3 when a directory on the way does not exist.
int dos_path_to_host(const char* dos, std::string& host, const Machine* m = nullptr);

// The same, with what a search needs besides the host path.
struct HostPath {
    int drive = -1;           // 0 = A
    std::string host;         // the host path
    bool at_root = false;     // the path names the drive's root
    bool last_found = false;  // the last component exists (through the 8.3 view)
    // Not found because it means more than one entry (an alias they share,
    // or a spelling of names that differ in case only).
    bool last_ambiguous = false;
};
int dos_path_resolve(const char* dos, HostPath* out, const Machine* m = nullptr);

// The host path of a file to be created: as dos_path_to_host, but -5
// (access denied) when the last name means more than one entry, rather
// than a new file spelled like it.
int dos_path_for_create(const char* dos, std::string& host, const Machine* m = nullptr);

}  // namespace pc::host
