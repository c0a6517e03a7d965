// The older build of the BIOS disk services, and its diskette format probe.
#include <new>

#include "platform/bios_disk.h"
#include "toolkit/dos/older/drives.h"

namespace older {

// Each argument is cut to its low byte, so a cylinder above 255 loses its high bits. The answer is
// AH after the call, 0 for success.
int disk_sectors(int function, int count, int sector, int cylinder, int head, int drive,
                 void* buffer) {
    pc::BiosDiskRegs r{};
    r.ah = function & 0xFF;
    r.al = count & 0xFF;
    r.ch = cylinder & 0xFF;
    r.cl = sector & 0xFF;
    r.dh = head & 0xFF;
    r.dl = drive & 0xFF;
    pc::bios_int13(&r, buffer);
    return r.ah;
}

int disk_reset() {
    pc::BiosDiskRegs r{};
    // The zeroed registers are the request itself: AH 0 is the reset function and DL 0 the first
    // diskette unit.
    pc::bios_int13(&r, nullptr);
    return r.ah;
}

int disk_ready(int drive) {
    // Starts as a failure, so that three failed allocations answer 0 without any read.
    int status = -1;
    for (int tries = 0; tries < 3 && status != 0; ++tries) {
        char* buf = new (std::nothrow) char[pc::bios_sector_bytes];
        if (!buf) continue;  // a failed allocation is a failed try
        status = disk_sectors(2, 1, 1, 0, 0, drive, buf);
        delete[] buf;
    }
    return status == 0 ? 1 : 0;
}

int floppy_format(int unit) {
    // Ordered from the highest geometry down, because the first sector that can be read decides. A
    // diskette with 80 cylinders, 2 heads and 15 sectors fails the probe for sector 18, passes the
    // next one and gives 6.
    static const struct {
        int cylinder, head, sector, result;
    } probes[] = {{79, 1, 18, 7}, {79, 1, 15, 6}, {79, 1, 9, 5}, {39, 1, 9, 4},
                  {39, 1, 8, 3},  {39, 0, 9, 2},  {39, 0, 8, 1}};
    char* buf = new (std::nothrow) char[pc::bios_sector_bytes];
    if (!buf) return -1;
    disk_reset();
    int result = -2;
    if (disk_ready(unit)) {
        result = -3;
        for (const auto& p : probes) {
            if (disk_sectors(2, 1, p.sector, p.cylinder, p.head, unit, buf) == 0) {
                result = p.result;
                break;
            }
            // A failed read can leave the controller in an error state, so it is reset before the
            // next probe.
            disk_reset();
        }
    }
    delete[] buf;
    return result;
}

}  // namespace older
