// Whether a drive holds a readable disk, and counting the drives.
#include "platform/bios_disk.h"
#include "toolkit/dos/disk_bios.h"
#include "toolkit/dos/drive_letter.h"

int disk_ready(int drive) {
    int status = -1;
    for (int tries = 0; tries < 3 && status != 0; ++tries) status = disk_verify(1, 1, 0, 0, drive);
    return status == 0 ? 1 : 0;
}

// The count is what answers, not what the BIOS data area claims.
int hard_disk_count() {
    int n = 0;
    while (n < 0x80 && disk_ready(0x80 + n)) ++n;
    return n;
}

int floppy_count() {
    int w = pc::bios_disk_equipment();
    if (!(w & pc::equip_diskettes)) return 0;
    return ((w >> pc::equip_diskette_count_shift) & 3) + 1;
}

int floppy_disk_present(int letter) {
    int unit = drive_letter_fold(letter) == 'B' && floppy_count() >= 2 ? 1 : 0;
    return disk_ready(unit);
}

int coprocessor_present() {
    return (pc::bios_disk_equipment() & pc::equip_coprocessor) ? 2 : 0;
}
