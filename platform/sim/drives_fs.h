// The directories the simulated DOS drive services walk: the current drive
// and each drive's current directory, over the simulated directory tree.
#pragma once

namespace pc::sim::disks::fs {

void reset();
int current();               // 0 = A
void select(int drive);      // the caller checked that the drive exists
const char* cwd(int drive);  // as 47h gives it: no drive, no leading backslash
// 3Bh on a drive that exists: 0, or -3 when the path names no directory.
int chdir(const char* path);
// A directory to change to ("C:\DOS"), its parents included.
void dir_add(const char* path);

}  // namespace pc::sim::disks::fs
