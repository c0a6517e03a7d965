// The current drive and each drive's current directory on a simulated
// machine, shared by the DOS drive services and the simulated file system
// (vfs.h), so that DOS 47h and relative paths agree.  They are the machine
// record's (Sim::drive_fs).
#pragma once

namespace pc::sim {
struct Sim;
}

namespace pc::sim::disks::fs {

void reset(Sim& s);
int current(Sim& s);                // 0 = A
void select(Sim& s, int drive);     // the caller checked that the drive exists
const char* cwd(Sim& s, int drive); // as 47h gives it: no drive, no leading backslash
// 3Bh on a drive that exists: 0, or -3 when the path names no directory.
int chdir(Sim& s, const char* path);
// A directory that may become current ("C:\DOS"), its parents included;
// the simulated file system adds each one it found before changing to it.
void dir_add(Sim& s, const char* path);

}  // namespace pc::sim::disks::fs
