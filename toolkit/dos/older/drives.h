// The older build of the drive, directory and disk services that the
// converter carries (and calls none of).
#pragma once

#include <cstdint>

namespace older {

// The current drive, from 0 (A).
int drive_current();
// Selects a drive (from 0); answers DOS's count of logical drives.
int drive_select(int drive);
// The current directory of a drive (from 1, 0 the current drive) as a
// backslash and the path without the drive; out holds 65 bytes.  0, or
// DOS's error code.
int dir_current(int drive, char* out);
// The same with the drive letter and colon in front; out holds 67 bytes.
int dir_current_drive(int drive, char* out);
// Changes directory; DOS's AX: 0, or its error code.
int dir_change(const char* path);
// Free bytes of a drive (from 1, 0 the current drive): -1 for an invalid
// drive, else sectors per cluster x free clusters x bytes per sector as a
// 32-bit value, held at 7FFFFFFFh so that it never reads as -1.
int32_t disk_free_bytes(int drive);

// Sector calls without any checks; only the sector number goes into CL.
int disk_sectors(int function, int count, int sector, int cylinder, int head, int drive,
                 void* buffer);
// Reads sector 1 of cylinder 0, head 0 into a new 512-byte buffer, up to
// three times; 1 when a read succeeds.
int disk_ready(int drive);
// Resets the diskette system.
int disk_reset();
// The format of the diskette in a unit: 7..1 (1.44 MB .. 160 KB), -1 no
// memory, -2 no readable diskette, -3 none of the probes can be read.
int floppy_format(int unit);

}  // namespace older
