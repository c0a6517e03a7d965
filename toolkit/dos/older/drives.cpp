// The older build of the drive and directory services.
#include "toolkit/dos/older/drives.h"

#include <cstdio>
#include <cstring>

#include "platform/drives.h"

namespace older {

int drive_current() {
    return pc::drive_current();
}

int drive_select(int drive) {
    return pc::drive_select(drive);
}

int dir_current(int drive, char* out) {
    char dir[64];
    int r = pc::dir_current(drive, dir);
    if (r != 0) return -r;
    dir[63] = 0;
    std::snprintf(out, 65, "\\%s", dir);
    return 0;
}

int dir_current_drive(int drive, char* out) {
    int letter = 'A' + (drive == 0 ? pc::drive_current() : drive - 1);
    char dir[65];
    int r = dir_current(drive, dir);
    if (r != 0) return r;
    std::snprintf(out, 67, "%c:%s", letter, dir);
    return 0;
}

int dir_change(const char* path) {
    int r = pc::dir_change(path);
    return r < 0 ? -r : 0;
}

int32_t disk_free_bytes(int drive) {
    pc::DiskSpace s;
    pc::disk_free_space(drive, &s);
    if (s.sectors_per_cluster == 0xFFFF) return -1;
    long long bytes =
        static_cast<long long>(s.sectors_per_cluster) * s.free_clusters * s.bytes_per_sector;
    return bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(bytes);
}

}  // namespace older
