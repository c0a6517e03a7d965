// The BIOS disk service of the host, answered from the kernel's block
// devices: diskette units fd0.. are BIOS drives 0.., the non-removable disks
// 80h.., with the geometry a BIOS gives them (a diskette's from its size, a
// hard disk's in the usual 255-head, 63-sector translation).  Sectors are
// read where the kernel lets us; writes to real disks are always refused
// as write-protected.  A restart ends the program, never the host.
#include "platform/bios_disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios_disk_common.h"
#include "platform/host/bios_disk_sys.h"
#include "platform/host/drives_view.h"
#include "platform/host/host_state.h"
#include "platform/ports.h"

namespace pc::host {

namespace {

// Each kind of disk of m (the hard disks or the diskette units), read at
// first use of that kind.
const std::vector<HostDisk>& disks_of(const Machine* m, bool hard) {
    BiosDiskState& s = host_of(m).bios_disk;
    bool& scanned = hard ? s.hards_scanned : s.floppies_scanned;
    std::vector<HostDisk>& disks = hard ? s.hards : s.floppies;
    if (!scanned) {
        scanned = true;
        (hard ? host_hard_disks_scan : host_floppies_scan)(&disks);
    }
    return disks;
}

const std::vector<HostDisk>& floppies_of(const Machine* m) {
    return disks_of(m, false);
}

const std::vector<HostDisk>& hards_of(const Machine* m) {
    return disks_of(m, true);
}

const HostDisk* disk_of(const Machine* m, int drive) {
    if (drive < 0x80) {
        const std::vector<HostDisk>& f = floppies_of(m);
        return drive < static_cast<int>(f.size()) ? &f[static_cast<size_t>(drive)] : nullptr;
    }
    const std::vector<HostDisk>& h = hards_of(m);
    size_t i = static_cast<size_t>(drive - 0x80);
    return i < h.size() ? &h[i] : nullptr;
}

// A diskette's geometry from the size of the medium in it (a 1.44 MB drive
// when the drive is empty or the size is unusual).
BiosGeometry geometry_of(int drive, const HostDisk& d) {
    if (drive < 0x80) {
        switch (d.sectors) {
            case 720:
                return {40, 2, 9, 1};
            case 2400:
                return {80, 2, 15, 2};
            case 1440:
                return {80, 2, 9, 3};
            default:
                return {80, 2, 18, 4};
        }
    }
    long long cyl = d.sectors / (255 * 63);
    if (cyl > 1024) cyl = 1024;  // all that interrupt 13h can address
    if (cyl < 1) cyl = 1;
    return {static_cast<int>(cyl), 255, 63, 0};
}

int transfer(const Machine* m, BiosDiskRegs* r, void* buffer) {
    const HostDisk* d = disk_of(m, r->dl);
    bool diskette = r->dl < 0x80;
    if (!d) return diskette ? bios_timeout : bios_not_ready;
    if (d->sectors == 0) return bios_timeout;  // no diskette in the unit
    if (r->ah == 3) return bios_write_protected;
    long long lba = bios_chs_lba(*r, geometry_of(r->dl, *d));
    if (lba < 0 || lba + r->al > d->sectors) return bios_sector_not_found;
    std::string dev = std::string(dev_dir()) + "/" + d->name;
    int fd = ::open(dev.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Verify asks only that the sectors be there; a read needs the device.
        if (r->ah == 4) return bios_ok;
        return diskette ? bios_timeout : bios_not_ready;
    }
    std::vector<char> scratch;
    char* into = static_cast<char*>(buffer);
    if (!into) {
        scratch.resize(static_cast<size_t>(r->al) * bios_sector_bytes);
        into = scratch.data();
    }
    size_t want = static_cast<size_t>(r->al) * bios_sector_bytes;
    ssize_t got = ::pread(fd, into, want, lba * bios_sector_bytes);
    ::close(fd);
    return got == static_cast<ssize_t>(want) ? bios_ok : bios_uncorrectable;
}

bool drive_geometry(const Machine* m, int drive, BiosGeometry* g) {
    const HostDisk* d = disk_of(m, drive);
    if (!d) return false;
    *g = geometry_of(drive, *d);
    return true;
}

int drive_count(const Machine* m, int drive) {
    return static_cast<int>(drive < 0x80 ? floppies_of(m).size() : hards_of(m).size());
}

const BiosDrives drives = {drive_geometry, drive_count, transfer};

void int13(const Machine* m, BiosDiskRegs* r, void* buffer) {
    bios_int13_run(drives, m, host_of(m).bios_disk.last_status, r, buffer);
}

// Every machine this runs on has floating-point hardware.
int equipment(const Machine* m) {
    const std::vector<HostDisk>& floppies = floppies_of(m);
    int w = equip_coprocessor;
    if (!floppies.empty())
        w |=
            equip_diskettes | static_cast<int>((floppies.size() - 1) << equip_diskette_count_shift);
    return w;
}

// The firmware's "mm/dd/yyyy" as "mm/dd/yy"; a firmware that gives no date
// reads as 01/01/00, a ROM of 2000.
void rom_date(const Machine*, char out[8]) {
    std::memcpy(out, "01/01/00", 8);
    std::string path = std::string(sysfs_dir()) + "/class/dmi/id/bios_date";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return;
    char text[32] = "";
    bool ok = std::fgets(text, sizeof text, f) != nullptr;
    std::fclose(f);
    int m, d, y;
    char tail;
    if (!ok || std::sscanf(text, "%2d/%2d/%4d%c", &m, &d, &y, &tail) < 3 || m < 1 || m > 12 ||
        d < 1 || d > 31 || y < 1900)
        return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", m, d, y % 100);
    std::memcpy(out, buf, 8);
}

int reset_flag_get(const Machine* m) {
    return host_of(m).bios_disk.reset_word;
}
void reset_flag_set(const Machine* m, int value) {
    host_of(m).bios_disk.reset_word = value & 0xFFFF;
}

// Through FFFF:0000 the machine would restart: here the program ends, as
// a restart would end it.  Any other vector 0 is the divide-error handler
// DOS installs, which ends the program too.
int raise_int0(const Machine* m) {
    IntVector v = m->ports->vector_get(m, 0);
    return v.segment == 0xFFFF && v.offset == 0 ? 0 : 1;
}

}  // namespace

void bios_disk_rescan(const Machine* m) {
    BiosDiskState& s = host_of(m).bios_disk;
    s.floppies_scanned = s.hards_scanned = false;
    for (int& status : s.last_status) status = 0;
}

extern const BiosDiskOps bios_disk_ops = {
    int13, equipment, rom_date, reset_flag_get, reset_flag_set, raise_int0,
};

}  // namespace pc::host
