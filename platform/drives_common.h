// What both machines' drives areas share: the drive parameter block of
// DOS 32h in its byte layout.  Each machine works out the values its own
// way (from the host's file system, from the simulated disks).
#pragma once

#include "platform/drives.h"

namespace pc {

// The values of a drive parameter block.
struct DpbFields {
    int drive, unit;
    int bytes_per_sector, sectors_per_cluster;
    int reserved_sectors, fats, root_entries;
    int first_data, max_cluster, sectors_per_fat, first_root;
    int driver_offset, driver_segment;
    int media;
};

// The block in DOS 4's layout, dpb_bytes_dos4 bytes; the shift factor
// follows from the sectors per cluster.
void dpb_pack(const DpbFields& f, unsigned char* out);

}  // namespace pc
