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

// Sorted by name: at most four diskette units, at most max_host_hard_disks
// hard disks.  0, or -1 when the kernel's list cannot be read.
int host_disks_scan(std::vector<HostDisk>* floppies, std::vector<HostDisk>* hards);
// The BIOS disk area's own state: the disks as first read, the status of
// each drive's last call and the restart flag.
struct BiosDiskState {
    std::vector<HostDisk> floppies, hards;
    bool scanned = false;
    int last_status[256] = {};
    int reset_word = 0;
};

// The BIOS service of m reads the list once; this makes it read it again
// (tests).
void bios_disk_rescan(const Machine* m);

}  // namespace pc::host
