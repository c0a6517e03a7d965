// The simulated machine's disks below DOS and the DOS drive services above
// them: diskette units, hard disks, the ROM date, the DOS version, and what
// the DOS drive functions were asked.  Tests set the machine up with these
// accessors or with machine description keys:
//     bios.date = 12/01/83            (the eight characters at F000:FFF5)
//     bios.floppy.units = 1           (0, 1 or 2 diskette units)
//     bios.floppy.A = 1.44M empty     (unit 0 (A) or 1 (B): 360K, 1.2M, 720K
//                                      or 1.44M, then "empty" for no diskette)
//     bios.disk.80 = 615 4 17         (cylinders heads sectors; "none" removes)
//     bios.coprocessor = yes
//     drive.dos_version = 3.10
//     drive.floppy_letter = B         (the letter a lone unit answers to now)
//     drive.D = present               (or absent: a drive beyond the disks)
//     drive.dir = C:\DOS              (a directory, its parents included)
//     drive.current = C:\DOS          (the current drive and its directory)
// The drives' directory trees are the simulated file system's (vfs.h);
// a drive it holds entries for is a drive of DOS too.
// Power-on: DOS 5.00, one 1.44M unit with a diskette answering to A, hard
// disk 80h of 615 cylinders, 4 heads, 17 sectors as C:, ROM dated 06/10/92,
// no coprocessor.
#pragma once

#include <string>
#include <vector>

#include "platform/bios_disk.h"

namespace pc::sim {
struct Sim;  // the record of one simulated PC (state.h)
}

namespace pc::sim::disks {

inline constexpr int max_hard_disks = 8;

struct FloppyUnit {
    int type = 4;        // BIOS drive type 1..4
    bool medium = true;  // a diskette is in the drive
};

struct HardDisk {
    bool present = false;
    int cylinders = 0, heads = 0, sectors = 0;
};

// Each accessor with a record acts on that machine's disks; the same one
// without, on the first machine's (sim_machine()).

// --- BIOS ----------------------------------------------------------------
void floppy_set_units(Sim& s, int units);  // 0..2
void floppy_set_units(int units);
int floppy_units(Sim& s);
FloppyUnit* floppy_unit(Sim& s, int unit);  // nullptr outside the units present
FloppyUnit* floppy_unit(int unit);
void hard_disk_set(Sim& s, int index, int cylinders, int heads, int sectors);  // index 0 = 80h
void hard_disk_set(int index, int cylinders, int heads, int sectors);
void hard_disk_remove(Sim& s, int index);
void hard_disk_remove(int index);
const HardDisk* hard_disk(Sim& s, int index);  // nullptr outside 0..max_hard_disks-1
void rom_date_set(Sim& s, const char* text);   // up to eight characters
void rom_date_set(const char* text);
void coprocessor_set(Sim& s, bool present);
void coprocessor_set(bool present);
// Every interrupt 13h call so far, in order.
const std::vector<BiosDiskRegs>& bios_calls(Sim& s);
const std::vector<BiosDiskRegs>& bios_calls();

// --- DOS -----------------------------------------------------------------
void dos_version_set(Sim& s, int major, int minor);
void dos_version_set(int major, int minor);
void floppy_letter_set(Sim& s, char letter);  // 'A' or 'B'
void floppy_letter_set(char letter);
char floppy_letter(Sim& s);
// A drive beyond the diskettes and hard disks (D.. on), present or not.
void extra_drive_set(Sim& s, int drive, bool present);
void extra_drive_set(int drive, bool present);
// Replaces the block 32h gives for a drive (DOS 4 layout, 24 bytes; it is
// cut to the DOS 3 layout under DOS 3); null returns to the computed one.
void dpb_override(Sim& s, int drive, const unsigned char* dos4);
void dpb_override(int drive, const unsigned char* dos4);
// The drive numbers (from 1) 32h was asked about, in order.
const std::vector<int>& dpb_requests(Sim& s);
const std::vector<int>& dpb_requests();

// --- shared between the BIOS and DOS halves --------------------------------
// The BIOS unit a DOS drive letter (0 = A) rests on: 0..1 a diskette unit,
// 0x80.. a hard disk, -1 none (a drive of its own, or no drive).
int unit_of_drive(Sim& s, int drive);
// Whether a diskette unit holds a diskette.
bool floppy_medium(Sim& s, int unit);
// Makes the file system's drives follow the disks: the letters of the
// diskette units, hard disks and drive.X keys present, those the disks no
// longer give absent.  Every DOS drive function starts with it.
void vfs_sync(Sim& s);

}  // namespace pc::sim::disks
