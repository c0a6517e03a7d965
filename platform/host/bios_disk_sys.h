// The host's diskette units and hard disks, from the kernel's block devices.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc::host {

inline constexpr size_t max_host_hard_disks = 16;

struct HostDisk {
    std::string name;   // "fd0", "sda", "nvme0n1"
    long long sectors;  // of 512 bytes; 0 for a diskette unit without a diskette
};

// Sorted by name: at most four diskette units, or at most
// max_host_hard_disks hard disks.  Each reads only the entries of its own
// kind, so that a program asking how many diskette units there are reads
// nothing of the hard disks.  0, or -1 when the kernel's list cannot be read.
int host_floppies_scan(std::vector<HostDisk>* floppies);
int host_hard_disks_scan(std::vector<HostDisk>* hards);
// The BIOS disk area's own state: each kind of disk as first asked for, the
// status of each drive's last call and the restart flag.
struct BiosDiskState {
    std::vector<HostDisk> floppies, hards;
    bool floppies_scanned = false, hards_scanned = false;
    int last_status[256] = {};
    int reset_word = 0;
};

// The BIOS service of m reads the list once; this makes it read it again
// (tests).
void bios_disk_rescan(const Machine* m);

}  // namespace pc::host
