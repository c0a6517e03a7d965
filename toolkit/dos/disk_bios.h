// The BIOS disk and machine services, below DOS: reset, status, sector
// read, write and verify, whether a drive holds a readable disk, counting
// the hard disks and diskette drives, a drive's geometry and type, the
// ROM's release date, the coprocessor bit and the machine restart.
#pragma once

#include <cstdint>

// Drive types of the drive-parameters service.
inline constexpr int disk_type_fixed = 0;
inline constexpr int disk_type_360k = 1;
inline constexpr int disk_type_1200k = 2;
inline constexpr int disk_type_720k = 3;
inline constexpr int disk_type_1440k = 4;

// Sector functions of disk_sectors.
inline constexpr int disk_fn_read = 2;
inline constexpr int disk_fn_write = 3;
inline constexpr int disk_fn_verify = 4;

// Julian day number of 10 January 1984: older ROMs lack the drive-parameters service.
inline constexpr int32_t rom_geometry_jdn = 2445710;

// 0, or the BIOS status when the reset fails.
int disk_reset(int drive);
// The BIOS status of the drive's last operation.
int disk_status(int drive);
// A sector call (function 2 read, 3 write, 4 verify).  Answers the BIOS
// status with 11h (corrected data) as 0, and without calling the BIOS 13
// for a count outside 1..63 and 4 for a sector outside 1..63.  buffer holds
// count sectors of 512 bytes for read and write; verify takes none.
int disk_sectors(int function, int count, int sector, int cylinder, int head, int drive,
                 void* buffer);
inline int disk_read(int count, int sector, int cylinder, int head, int drive, void* buffer) {
    return disk_sectors(disk_fn_read, count, sector, cylinder, head, drive, buffer);
}
inline int disk_write(int count, int sector, int cylinder, int head, int drive, void* buffer) {
    return disk_sectors(disk_fn_write, count, sector, cylinder, head, drive, buffer);
}
inline int disk_verify(int count, int sector, int cylinder, int head, int drive) {
    return disk_sectors(disk_fn_verify, count, sector, cylinder, head, drive, nullptr);
}

// 1 when a one-sector verify of cylinder 0, head 0, sector 1 succeeds
// within three tries, else 0.
int disk_ready(int drive);
// The hard disks from 80h upward that are ready, up to the first gap.
int hard_disk_count();
// The diskette drives of the equipment word (0 when bit 0 is clear).
int floppy_count();
// disk_ready of the unit behind "A" or "B" (a lone unit answers to both).
int floppy_disk_present(int letter);
// The drive type (0..4, or what else the BIOS gives) with sectors per
// track, cylinders and heads stored where the outputs are not null; -1 no
// such drive; -2 the ROM is dated before 10 January 1984; -3 the BIOS
// reports an error.
int disk_geometry(int drive, int* sectors, int* cylinders, int* heads);
// The Julian day number of the ROM date, its eight characters copied to
// text (9 bytes) when given; -1 when they give no valid date.  Two-digit
// years 80..99 are 1980..1999 and 00..79 are 2000..2079.
int32_t rom_date(char* text);
// 2 when the equipment word reports a math coprocessor, else 0.
int coprocessor_present();
// Restarts the machine (warm: 0, skipping the memory test; cold: other),
// which ends the program: answers the status it ends with (0 for the
// restart), for the caller to return from main.
[[nodiscard]] int machine_restart(int cold);
