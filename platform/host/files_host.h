// Pieces of the host machine's file handles shared by files*.cpp, and the
// files area's own state: the table of opened files.
#pragma once

#include <string>

#include "platform/machine.h"

namespace pc::host {

// A rewrite of a file that cannot be written in place (the running
// executable): the copy that is written, and the file it replaces.
struct Rewrite {
    std::string target;  // host path of the file replaced on close
    std::string temp;    // host path of the copy beside it
};

// Opened files get handles from 5 on.
inline constexpr int host_first_handle = 5;
inline constexpr int host_max_files = 40;

struct OpenFile {
    bool used = false;
    int fd = -1;
    bool rewrite = false;
    bool written = false;  // a rewrite that wrote nothing leaves the file alone
    bool failed = false;   // a rewrite with a failed or short write is dropped whole
    bool link = false;     // opened through a symbolic link
    Rewrite rw;
};

struct FilesState {
    OpenFile table[host_max_files];
    // The step of a rewrite at which the program is killed (the setting
    // TOOLKIT_FAULT_REWRITE, read at the first rewrite); 0 for none.
    int rewrite_fault = -1;

    FilesState() = default;
    FilesState(const FilesState&) = delete;
    FilesState& operator=(const FilesState&) = delete;
    // The descriptors still open are closed; a rewrite never finished
    // leaves the file as it was.
    ~FilesState();
};

// The host descriptor behind a DOS handle of m (0-2 and opened files), or -1.
int fd_of(const Machine* m, int handle);
// Whether an opened file was reached through a symbolic link: the name it
// was opened by is not, in its directory, the file itself.
bool opened_through_link(const Machine* m, int handle);

// True when host path names the running program's executable.
bool is_own_executable(const std::string& host);
// Makes a copy of target beside it, with its mode, owner and group, for
// writing (its contents kept unless truncate), first removing the copies
// that ended runs left; answers an open descriptor or a negative DOS error:
// -29 (write fault) when the disk has no room for the copy, -5 when the
// owner and group cannot be kept or the directory is not writable.
// The fault point of files (see files_rewrite.cpp) is read once into it.
int rewrite_begin(FilesState& files, const std::string& target, bool truncate, Rewrite& rw);
// Puts the copy in the target's place (one rename: a reader sees the old or
// the new file, never a mix); 0 or a negative DOS error.
int rewrite_finish(FilesState& files, int fd, Rewrite& rw);
// Host errno to the nearest DOS error, negated.
int dos_error_from_errno(int err);

}  // namespace pc::host
