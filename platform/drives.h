// Drives through DOS: current and select disk (19h, 0Eh), the drive
// parameter block (32h), change and get directory (3Bh, 47h), free space
// (36h), removable media and the logical drive map (IOCTL 4408h, 440Eh), and
// the DOS version (30h).  Drive numbers are as each DOS function counts them:
// "from 0" means 0 = A, "from 1" means 1 = A with 0 the current drive.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

// Size of a drive parameter block in the DOS 4 layout; DOS 3 and earlier
// give one byte less (sectors per FAT is one byte there).
inline constexpr int dpb_bytes_dos4 = 24;
inline constexpr int dpb_bytes_dos3 = 23;

// DOS 36h's answer.
struct DiskSpace {
    int sectors_per_cluster;  // AX; 0xFFFF for an invalid drive
    int free_clusters;        // BX
    int bytes_per_sector;     // CX
    int total_clusters;       // DX
};

struct DriveOps {
    // 19h: the current drive, from 0.
    int (*current)(const Machine* m);
    // 0Eh: makes a drive (from 0) current when it exists; answers the number
    // of logical drives (AL) either way.
    int (*select)(const Machine* m, int drive);
    // 32h: drive from 1.  0xFF for an invalid drive (or a disk that cannot
    // be read); else 0 with the block copied to out, in the layout of the
    // running DOS version (dpb_bytes_dos3 or dpb_bytes_dos4 bytes).
    int (*dpb_get)(const Machine* m, int drive, unsigned char* out);
    // 3Bh: 0, or a negative DOS error (-3 path not found, -15 invalid drive).
    int (*chdir)(const Machine* m, const char* path);
    // 47h: drive from 1; out (64 bytes) gets the directory without drive and
    // leading backslash, upper case.  0, or a negative DOS error: -15 an
    // invalid drive, -3 a directory deeper than 63 characters can say.
    int (*getcwd)(const Machine* m, int drive, char* out);
    // 36h: drive from 1.
    void (*free_space)(const Machine* m, int drive, DiskSpace* out);
    // 4408h: drive from 1; 0 removable, 1 fixed, or a negative DOS error.
    int (*removable)(const Machine* m, int drive);
    // 440Eh: drive from 1; 0 when the unit has one letter, else the number
    // (from 1) of the letter now in use; or a negative DOS error.
    int (*logical_map)(const Machine* m, int drive);
    // 30h: AL major in the low byte, AH minor in the high byte.
    int (*version)(const Machine* m);
};

inline int drive_current() {
    return machine().drives->current(&machine());
}
inline int drive_select(int drive) {
    return machine().drives->select(&machine(), drive);
}
inline int drive_params(int drive, unsigned char* out) {
    return machine().drives->dpb_get(&machine(), drive, out);
}
inline int dir_change(const char* path) {
    return machine().drives->chdir(&machine(), path);
}
inline int dir_current(int drive, char* out) {
    return machine().drives->getcwd(&machine(), drive, out);
}
inline void disk_free_space(int drive, DiskSpace* out) {
    machine().drives->free_space(&machine(), drive, out);
}
inline int drive_removable(int drive) {
    return machine().drives->removable(&machine(), drive);
}
inline int drive_map_owner(int drive) {
    return machine().drives->logical_map(&machine(), drive);
}
inline int os_version() {
    return machine().drives->version(&machine());
}

}  // namespace pc
