// What the host's drive services read from the kernel about a drive.
#pragma once

namespace pc::host {

// FAT16's limit: the most data clusters a parameter block may describe.
inline constexpr unsigned max_fat16_clusters = 65524;

// A drive's file system seen as DOS sizes it.
struct VolumeView {
    int bytes_per_sector;      // the file system's fragment size, at most 32768
    int sectors_per_cluster;   // a power of two up to 128, so that clusters fit
    int clusters;              // total, at most max_fat16_clusters
    int free_clusters;         // available to the user
    int dev_major, dev_minor;  // the device that holds the drive's directory
    bool removable;
    int unit;  // the drive's place among the usable drives
};

// 0, or -15 when the drive is no usable directory.
int volume_view(int drive, VolumeView* v);

// Whether the block device major:minor (or the disk of that partition)
// reports removable media; false when the kernel does not say.
bool device_removable(int dev_major, int dev_minor);

// The kernel's sysfs and device directories: /sys and /dev, or the settings
// TOOLKIT_SYSFS and TOOLKIT_DEVDIR (tests give a tree of their own).
const char* sysfs_dir();
const char* dev_dir();

}  // namespace pc::host
