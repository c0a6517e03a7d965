/*
 * Answers an interrupt 13h call in place: the status replaces the function number in AH, sets
 * carry, and stays in the drive's last_status slot for function 01h.
 */
#include "platform/bios_disk_common.h"

namespace pc {

void bios_int13_run(const BiosDrives& d, const Machine* m, int last_status[256], BiosDiskRegs* r,
                    void* buffer) {
    int drive = r->dl & 0xFF;
    // Kept because each case overwrites AH with its status.
    int function = r->ah;
    BiosGeometry g;
    switch (r->ah) {
        case 0x00:
            r->ah = d.geometry(m, drive, &g) ? bios_ok : bios_bad_command;
            break;
        case 0x01:
            r->ah = last_status[drive];
            break;
        case 0x02:
        case 0x03:
        case 0x04:
            r->ah =
                ((r->ah != 4 && !buffer) || r->al < 1) ? bios_bad_command : d.transfer(m, r, buffer);
            break;
        case 0x08: {
            if (!d.geometry(m, drive, &g)) {
                r->ah = bios_bad_command;
                break;
            }
            int last = g.cylinders - 1;
            r->ch = last & 0xFF;
            // With 615 cylinders of 17 sectors, last is 614 (266h): CH gets 66h, and CL gets 80h |
            // 11h = 91h.
            r->cl = ((last >> 2) & 0xC0) | (g.sectors & 0x3F);
            r->dh = g.heads - 1;
            r->dl = d.count(m, drive);
            r->bl = g.type;
            r->ah = bios_ok;
            break;
        }
        default:
            r->ah = bios_bad_command;
    }
    r->carry = r->ah != bios_ok;
    if (function != 0x01) last_status[drive] = r->ah;  // asking for it leaves it
}

long long bios_chs_lba(const BiosDiskRegs& r, const BiosGeometry& g) {
    int c = r.ch | ((r.cl & 0xC0) << 2), s = r.cl & 0x3F;
    if (c >= g.cylinders || r.dh >= g.heads || s < 1 || s > g.sectors) return -1;
    // Sectors count from 1: with 4 heads and 17 sectors, cylinder 1, head 2, sector 3 gives (1 * 4
    // + 2) * 17 + 2 = 104.
    return (static_cast<long long>(c) * g.heads + r.dh) * g.sectors + (s - 1);
}

}  // namespace pc
