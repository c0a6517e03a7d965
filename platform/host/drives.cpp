// DOS drive services of the host: drive letters are directories of the host
// (drive_map.h), and a drive's parameter block describes the file system
// that holds its directory as a FAT16 volume of the same size would.
#include "platform/drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <cstdio>

#include "platform/drives_common.h"
#include "platform/files.h"
#include "platform/host/dos_path.h"
#include "platform/host/drive_map.h"
#include "platform/host/drives_view.h"
#include "platform/settings.h"

namespace pc::host {

// The host's DOS answers as DOS 5.00 does.
static constexpr int host_major = 5, host_minor = 0;

static int drive_of(int drive1, const Machine* m = nullptr) {
    return drive1 == 0 ? drive_current(m) : drive1 - 1;
}

int volume_view(int drive, VolumeView* v) {
    // A drive is usable when its root is a directory now (drive_usable):
    // that status call also gives the device.
    const char* root = drive_root(drive);
    struct statvfs fs;
    struct stat st;
    if (!root || ::stat(root, &st) != 0 || !S_ISDIR(st.st_mode) || ::statvfs(root, &fs) != 0)
        return -dos_err_invalid_drive;
    unsigned long long frsize = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    if (frsize == 0) frsize = 512;
    unsigned long long bps = frsize > 32768 ? 32768 : frsize;
    unsigned long long sectors = fs.f_blocks * frsize / bps;
    unsigned long long avail = fs.f_bavail * frsize / bps;
    int spc = 1;
    while (sectors / static_cast<unsigned>(spc) > max_fat16_clusters && spc < 128) spc *= 2;
    unsigned long long clusters = sectors / static_cast<unsigned>(spc);
    unsigned long long free_cl = avail / static_cast<unsigned>(spc);
    v->bytes_per_sector = static_cast<int>(bps);
    v->sectors_per_cluster = spc;
    v->clusters = static_cast<int>(clusters > max_fat16_clusters ? max_fat16_clusters : clusters);
    v->free_clusters = static_cast<int>(free_cl > static_cast<unsigned>(v->clusters)
                                            ? static_cast<unsigned>(v->clusters)
                                            : free_cl);
    v->dev_major = static_cast<int>(major(st.st_dev));
    v->dev_minor = static_cast<int>(minor(st.st_dev));
    v->removable = drive_device_removable(v->dev_major, v->dev_minor);
    v->unit = 0;
    for (int d = 0; d < drive; ++d) v->unit += drive_usable(d) ? 1 : 0;
    return 0;
}

static int dpb_get(const Machine*, int drive1, unsigned char* out) {
    int drive = drive_of(drive1);
    VolumeView v;
    if (volume_view(drive, &v) != 0) return 0xFF;
    // A FAT16 volume of as many clusters: one boot sector, two FATs, 512
    // root directory entries.
    int spf = ((v.clusters + 2) * 2 + v.bytes_per_sector - 1) / v.bytes_per_sector;
    // For 62,500 clusters and 4096-byte sectors, the FAT needs 62,502 two-byte entries, which
    // round up to 31 sectors. The root directory then starts at sector 1 + 2 * 31 = 63 and takes 4
    // sectors, so data starts at 67. Data clusters are numbered from 2, which makes the highest
    // number clusters + 1.
    int first_root = 1 + 2 * spf;
    int first_data = first_root + (512 * 32 + v.bytes_per_sector - 1) / v.bytes_per_sector;
    dpb_pack({.drive = drive,
              .unit = v.unit,
              .bytes_per_sector = v.bytes_per_sector,
              .sectors_per_cluster = v.sectors_per_cluster,
              .reserved_sectors = 1,
              .fats = 2,
              .root_entries = 512,
              .first_data = first_data,
              .max_cluster = v.clusters + 1,
              .sectors_per_fat = spf,
              .first_root = first_root,
              .driver_offset = v.dev_minor,  // the "driver": the device
              .driver_segment = v.dev_major,
              .media = v.removable ? 0xF0 : 0xF8},
             out);
    return 0;
}

static int current(const Machine* m) {
    return host_paths.dirs(m).current;
}

static int select(const Machine* m, int drive) {
    if (drive_usable(drive, m)) drive_dirs_select(m, host_paths, drive);
    int last = 5;
    for (int d = 0; d < drive_letters; ++d)
        if (drive_root(d, m) && d + 1 > last) last = d + 1;
    return last;
}

static int chdir(const Machine* m, const char* path) {
    int drive = path_drive(m, host_paths, path);
    if (drive < 0 || !drive_usable(drive, m)) return -dos_err_invalid_drive;
    return drive_dirs_chdir(m, host_paths, path);
}

static int getcwd(const Machine* m, int drive1, char* out) {
    if (!drive_usable(drive_of(drive1, m), m)) return -dos_err_invalid_drive;
    return drive_dirs_getcwd(m, host_paths, drive1, out);
}

static void free_space(const Machine*, int drive1, DiskSpace* s) {
    VolumeView v;
    // DOS marks an invalid drive by 0xFFFF in place of the sectors per cluster.
    if (volume_view(drive_of(drive1), &v) != 0) {
        *s = DiskSpace{0xFFFF, 0, 0, 0};
        return;
    }
    *s = DiskSpace{v.sectors_per_cluster, v.free_clusters, v.bytes_per_sector, v.clusters};
}

// Answers 0 for removable and 1 for fixed, the reverse of the flag in the view; errors are
// negative.
static int removable(const Machine*, int drive1) {
    VolumeView v;
    int r = volume_view(drive_of(drive1), &v);
    return r != 0 ? r : (v.removable ? 0 : 1);
}

// Every host drive is a directory of its own: no letter shares a unit.
static int logical_map(const Machine*, int drive1) {
    return drive_usable(drive_of(drive1)) ? 0 : -dos_err_invalid_drive;
}

static int version(const Machine*) {
    // The major number goes in the low byte and the minor in the high byte, so 5.00 is 0x0005.
    return host_major | host_minor << 8;
}

// The entries are matched by position, so their order must follow the members of DriveOps. Without
// extern, a const object at namespace scope would by default be visible in this source file only.
extern const DriveOps drives_ops = {
    current, select, dpb_get, chdir, getcwd, free_space, removable, logical_map, version,
};

}  // namespace pc::host
