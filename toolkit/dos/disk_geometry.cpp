// A drive's type and geometry from the BIOS drive-parameters service.
#include "platform/bios_disk.h"
#include "toolkit/dos/disk_bios.h"

int disk_geometry(int drive, int* sectors, int* cylinders, int* heads) {
    if (drive < 0 || drive > 0xFF) return -1;
    // Drive 1 needs a floppy_count of 2, and drive 81h needs two ready hard disks (81h - 7Fh).
    if (drive < 0x80 ? floppy_count() < drive + 1 : hard_disk_count() < drive - 0x7F) return -1;
    if (rom_date(nullptr) < rom_geometry_jdn) return -2;
    pc::BiosDiskRegs r{};
    r.ah = 0x08;
    r.dl = drive & 0xFF;
    r.bl = 0;
    pc::bios_int13(&r, nullptr);
    if (r.carry) return -3;
    if (sectors) *sectors = r.cl & 0x3F;
    // CL's top two bits are bits 8 and 9 of the highest cylinder: CH 31h with CL D1h gives 300h +
    // 31h = 817, so 818 cylinders.
    if (cylinders) *cylinders = ((r.cl & 0xC0) << 2 | (r.ch & 0xFF)) + 1;
    if (heads) *heads = (r.dh & 0xFF) + 1;
    return r.bl;
}
