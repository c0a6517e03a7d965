// What both machines' BIOS disk services share: interrupt 13h's dispatch
// of functions 00h, 01h, 02h-04h and 08h with the status each drive keeps,
// and the reading of a sector's address from the registers.  A machine
// brings its drives' geometry and its sector transfer.
#pragma once

#include "platform/bios_disk.h"

namespace pc {

// A BIOS drive's geometry as function 08h gives it (type: BL, diskettes only).
struct BiosGeometry {
    int cylinders, heads, sectors, type;
};

// The drives of a machine.
struct BiosDrives {
    // The geometry of a BIOS drive; false when there is no such drive.
    bool (*geometry)(const Machine* m, int drive, BiosGeometry* g);
    // How many drives of its kind (diskettes below 80h, hard disks from 80h).
    int (*count)(const Machine* m, int drive);
    // Functions 02h, 03h and 04h with a count of at least one: the status.
    int (*transfer)(const Machine* m, BiosDiskRegs* r, void* buffer);
};

// Interrupt 13h on the drives d of machine m, which each of d's operations
// is given; last_status holds each drive's last status.
void bios_int13_run(const BiosDrives& d, const Machine* m, int last_status[256], BiosDiskRegs* r,
                    void* buffer);

// The sector number in g of the cylinder and sector in CH/CL and the head
// in DH, or -1 when they lie outside g.
long long bios_chs_lba(const BiosDiskRegs& r, const BiosGeometry& g);

}  // namespace pc
