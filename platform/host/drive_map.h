// Drive letters of the host machine.  C: is the host's root unless the
// setting TOOLKIT_DRIVES maps it elsewhere; the same setting maps further
// letters: "D=/srv/data,E=/mnt/usb".  Every drive keeps its own current
// directory (DriveDirs, in host names below the drive's root); the current
// directory of C: starts as the process's working directory when that lies
// below C:'s root.  Nothing here changes the process's own working directory.
#pragma once

#include <string>
#include <vector>

#include "platform/path_walk.h"

namespace pc::host {

inline constexpr int drive_letters = drive_count;

struct DriveLetter {
    bool mapped = false;
    std::string root;  // host directory, no trailing slash ("" for "/")
};

// A block device whose removable flag the kernel was asked for.
struct DeviceRemovable {
    int dev_major, dev_minor;
    bool removable;
};

// A host machine's drives (Host::drives): the letters, read from the
// setting at first use, the current drive and directories, and the
// removable flag of each device a drive lies on, read once (every path
// check asks for a drive's parameter block, which carries it).
struct DriveMap {
    DriveLetter letters[drive_letters];
    DriveDirs dirs;
    std::vector<DeviceRemovable> devices;
    bool loaded = false;
};

// Each function acts on the drives of the host machine m, or, given none,
// of the program's host machine (host_machine()).

// Host directory of a drive (0 = A), or nullptr when the letter is unmapped.
// "X=" in the setting unmaps a letter (C: included), and so does a mapping
// to a relative path.
const char* drive_root(int drive, const Machine* m = nullptr);
// Whether a letter is mapped to a directory that exists now: a mapping to a
// missing directory or a file is no drive at all for the drive services.
bool drive_usable(int drive, const Machine* m = nullptr);
// The current drive and each drive's current directory.
DriveDirs& drive_dirs(const Machine* m = nullptr);
// The current drive (0 = A), and making another current: 0, or -15.
int drive_current(const Machine* m = nullptr);
int drive_select(int drive, const Machine* m = nullptr);
// Sets a drive's current directory: rel is relative to the root, host
// names separated by '/', without "." or "..".
void drive_set_cwd(int drive, const std::string& rel, const Machine* m = nullptr);
// Whether the block device major:minor is removable, asked of the kernel
// at the first question about that device only.
bool drive_device_removable(int dev_major, int dev_minor, const Machine* m = nullptr);
// Re-reads the setting, the working directory and the devices (tests).
void drive_map_reload(const Machine* m = nullptr);

}  // namespace pc::host
