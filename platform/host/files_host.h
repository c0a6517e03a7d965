// Pieces of the host machine's file handles shared by files*.cpp.
#pragma once

#include <string>

namespace pc::host {

// The host descriptor behind a DOS handle (0-2 and opened files), or -1.
int fd_of(int handle);
// Whether an opened file was reached through a symbolic link: the name it
// was opened by is not, in its directory, the file itself.
bool opened_through_link(int handle);

// A rewrite of a file that cannot be written in place (the running
// executable): the copy that is written, and the file it replaces.
struct Rewrite {
    std::string target;  // host path of the file replaced on close
    std::string temp;    // host path of the copy beside it
};

// True when host path names the running program's executable.
bool is_own_executable(const std::string& host);
// Makes a copy of target beside it, with its mode, owner and group, for
// writing (its contents kept unless truncate), first removing the copies
// that ended runs left; answers an open descriptor or a negative DOS error:
// -29 (write fault) when the disk has no room for the copy, -5 when the
// owner and group cannot be kept or the directory is not writable.
int rewrite_begin(const std::string& target, bool truncate, Rewrite& rw);
// Puts the copy in the target's place (one rename: a reader sees the old or
// the new file, never a mix); 0 or a negative DOS error.
int rewrite_finish(int fd, Rewrite& rw);
// Host errno to the nearest DOS error, negated.
int dos_error_from_errno(int err);

}  // namespace pc::host
