// Drives, directories and disk parameters through DOS: the current drive,
// which letters are drives, each drive's current directory, the drive
// parameter block, the letter a shared diskette unit answers to, removable
// media and the DOS version.  Letters are folded to upper case.  Before DOS
// is asked anything that would read a diskette, the BIOS is asked whether
// one is in the drive, so DOS's critical-error prompt never appears.
#pragma once

#include <cstdint>

// The drive parameter block in the DOS 4 layout, whatever the DOS version.
struct DriveParams {
    uint8_t drive;  // 0 = A
    uint8_t unit;   // unit within the device driver
    uint16_t bytes_per_sector;
    uint8_t sectors_per_cluster;  // DOS's highest sector within a cluster, plus 1
    uint8_t shift;                // cluster-to-sector shift count
    uint16_t reserved_sectors;    // before the first FAT
    uint8_t fat_count;
    uint16_t root_entries;
    uint16_t first_data_sector;
    uint16_t clusters;  // DOS's highest cluster number minus 1
    uint16_t sectors_per_fat;
    uint16_t first_root_sector;
    uint32_t driver;  // segment in the high word, offset in the low word
    uint8_t media;    // media descriptor byte
};

// The current drive's letter.
int drive_current();
// 0 when the letter is (now) the current drive; -1 when DOS did not make it so.
int drive_select(int letter);
// The highest letter whose parameter block DOS gives, probing from the
// first letter after the diskette drives ("C" at the least); the character
// before "A" when there is none.
int drive_last();
// 1 when the letter lies between "A" and drive_last(), else 0.
int drive_valid(int letter);

// The current directory text of a drive (letter, or 0 for the current
// drive): "C:\DOS", at most 67 characters plus the terminating zero.
// 0; -1 no output; -2 the letter is not a drive, or DOS refused; -3 no
// diskette in the diskette drive; dir_err_too_deep when the directory lies
// deeper than a DOS path can say (a host directory: out then holds the
// drive's root).
inline constexpr int dir_err_too_deep = -4;
int dir_current(int letter, char* out);
// Changes directory; with also_drive set and a path that names another
// drive, that drive becomes current as well.  0, or -1 when DOS refused.
int dir_change(const char* path, int also_drive);

// The parameter block of a drive (letter, or 0 for the current drive);
// params may be null.  0, or -1 when DOS knows no such drive.  Ask only
// after a diskette drive was found to hold a diskette.
int drive_params(int letter, DriveParams* params);

// DOS's version word: major number in the low byte, minor in the high byte.
int os_version();

// The letter the physical unit of a letter answers to now; 0 when the unit
// has only one letter; 0xFF on failure, with *error -32 for a DOS older
// than 3.20, else DOS's error code negated.  *error is 0 on success.
int drive_map_owner(int letter, int* error);
// 1 removable; 0 fixed, or failure with *error -30 for a DOS older than
// 3.0, else DOS's error code negated.  *error is 0 on success.
int drive_removable(int letter, int* error);

// The DOS version word's parts.
inline int dos_major(int version) {
    return version & 0xFF;
}
inline int dos_minor(int version) {
    return (version >> 8) & 0xFF;
}
