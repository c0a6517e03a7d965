// The current drive and each drive's current directory on the simulated
// machine, shared by the DOS drive services and the simulated file system
// (vfs.h), so that DOS 47h and relative paths agree.
#pragma once

namespace pc::sim::disks::fs {

void reset();
int current();               // 0 = A
void select(int drive);      // the caller checked that the drive exists
const char* cwd(int drive);  // as 47h gives it: no drive, no leading backslash
// 3Bh on a drive that exists: 0, or -3 when the path names no directory.
int chdir(const char* path);
// A directory that may become current ("C:\DOS"), its parents included;
// the simulated file system adds each one it found before changing to it.
void dir_add(const char* path);

}  // namespace pc::sim::disks::fs
