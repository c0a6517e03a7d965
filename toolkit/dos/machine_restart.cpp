// The machine restart through the BIOS reset entry.
#include "platform/bios_disk.h"
#include "platform/ports.h"
#include "toolkit/dos/disk_bios.h"

int machine_restart(int cold) {
    pc::dos_vector_set(0, pc::IntVector{0xFFFF, 0x0000});
    if (!cold) pc::bios_reset_flag_set(0x1234);  // skip the memory test
    return pc::bios_raise_int0();
}
