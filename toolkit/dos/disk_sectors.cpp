// Reset, status and the sector calls of the BIOS disk service.
#include "platform/bios_disk.h"
#include "toolkit/dos/disk_bios.h"

// A function that takes only the drive: the status it leaves in AH.
static int drive_call(int function, int drive) {
    pc::BiosDiskRegs r{};
    r.ah = function;
    r.dl = drive & 0xFF;
    pc::bios_int13(&r, nullptr);
    return r.ah;
}

int disk_reset(int drive) {
    return drive_call(0x00, drive);
}

int disk_status(int drive) {
    return drive_call(0x01, drive);
}

int disk_sectors(int function, int count, int sector, int cylinder, int head, int drive,
                 void* buffer) {
    if (count < 1 || count > 63) return pc::bios_bad_count;
    if (sector < 1 || sector > 63) return pc::bios_sector_not_found;
    pc::BiosDiskRegs r{};
    r.ah = function & 0xFF;
    r.al = count;
    r.ch = cylinder & 0xFF;
    r.cl = (sector & 0x3F) | ((cylinder >> 2) & 0xC0);
    r.dh = head & 0xFF;
    r.dl = drive & 0xFF;
    pc::bios_int13(&r, function == disk_fn_verify ? nullptr : buffer);
    return r.ah == pc::bios_ecc_corrected ? 0 : r.ah;
}
