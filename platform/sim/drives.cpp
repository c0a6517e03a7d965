// The simulated DOS drive services: drive letters over the simulated disks,
// parameter blocks in the layout of the DOS version the machine runs, the
// logical drive map of a lone diskette unit, and the DOS version.
#include "platform/drives.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/drives_common.h"
#include "platform/files.h"
#include "platform/sim/disk_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"
#include "platform/sim/vfs.h"

namespace pc::sim::disks {

static void dos_reset(Sim& s) {
    // When this says no, the drives keep what the machine description set, and the directories and
    // claims below must stay with them.
    if (!power_on_unless_described(s, s.drives)) return;
    s.drive_fs = DriveDirs{};
    // vfs_sync takes away only claimed letters, so without this claim C: would remain on a machine
    // whose hard disks were all removed.
    s.drives.claimed[2] = true;  // the file system's C: is the first hard disk's
    vfs_sync(s);
}

void dos_version_set(Sim& s, int maj, int min) {
    // The numbers are taken as given; only the description key checks their range.
    s.drives.major = maj, s.drives.minor = min;
}
void floppy_letter_set(Sim& s, char letter) {
    s.drives.lone_letter = letter == 'B' || letter == 'b' ? 'B' : 'A';
}
char floppy_letter(Sim& s) {
    return s.drives.lone_letter;
}
void extra_drive_set(Sim& s, int drive, bool present) {
    if (drive >= 0 && drive < 26) s.drives.extra[drive] = present;
}
void dpb_override(Sim& s, int drive, const unsigned char* dos4) {
    if (drive < 0 || drive >= 26) return;
    // Null just drops the flag. The old bytes stay in override_block but are not read until a new
    // block replaces them.
    s.drives.overridden[drive] = dos4 != nullptr;
    if (dos4) std::memcpy(s.drives.override_block[drive], dos4, dpb_bytes_dos4);
}
const std::vector<int>& dpb_requests(Sim& s) {
    return s.drives.requests;
}

// The first machine's drives.
void dos_version_set(int major, int minor) {
    dos_version_set(first(), major, minor);
}
void floppy_letter_set(char letter) {
    floppy_letter_set(first(), letter);
}
void extra_drive_set(int drive, bool present) {
    extra_drive_set(first(), drive, present);
}
void dpb_override(int drive, const unsigned char* dos4) {
    dpb_override(first(), drive, dos4);
}
const std::vector<int>& dpb_requests() {
    return dpb_requests(first());
}

// With one diskette unit both A and B rest on unit 0; with two, B rests on unit 1. Hard disks take
// letters from C in index order without gaps: if only disks 0 and 2 are present, C is 0x80 and D
// is 0x82. Removing a disk therefore moves the letters after it.
int unit_of_drive(Sim& s, int drive) {
    if (drive < 0 || drive >= 26) return -1;
    int units = floppy_units(s);
    if (drive < 2) return units == 0 ? -1 : (drive == 1 && units == 2 ? 1 : 0);
    int letter = 2;
    for (int i = 0; i < max_hard_disks; ++i) {
        if (!hard_disk(s, i)->present) continue;
        if (letter == drive) return 0x80 + i;
        ++letter;
    }
    return -1;
}

// Whether the disks (or a drive.X key) give a letter a drive.
static bool disk_letter(Sim& s, int drive) {
    // The extra array is read without a check, so drive must already be known to be 0..25.
    return unit_of_drive(s, drive) >= 0 || s.drives.extra[drive];
}

// The claimed flags remember which letters the disks or drive.X keys gave. A letter that loses its
// disk is removed only if claimed, so a drive that exists just through file system entries
// survives.
void vfs_sync(Sim& s) {
    bool* claimed = s.drives.claimed;
    for (int d = 0; d < 26; ++d) {
        bool want = disk_letter(s, d);
        if (want && !vfs::drive_exists(s, d)) vfs::drive_set_present(s, d, true);
        // This also claims a letter the file system already had, so that drive goes too when its
        // disk or key does.
        if (want) claimed[d] = true;
        if (!want && claimed[d]) {
            if (vfs::drive_exists(s, d)) vfs::drive_set_present(s, d, false);
            claimed[d] = false;
        }
    }
}

// Whether a letter is a drive of this DOS: one of the disks, or a drive
// the file system holds entries for.
static bool drive_present(Sim& s, int drive) {
    // Syncing comes first because drive_exists would otherwise answer for the disks as they were
    // before the last change.
    vfs_sync(s);
    return drive >= 0 && drive < 26 && (disk_letter(s, drive) || vfs::drive_exists(s, drive));
}

struct Layout {
    // The functions below fill this by position. root counts directory entries; reserved, spf and
    // total count sectors.
    int bps, spc, reserved, fats, root, spf, total, media;
};

// The layout FORMAT gives a diskette of a drive type.
static Layout floppy_layout(int type) {
    switch (type) {
        case 1:
            return {512, 2, 1, 2, 112, 2, 720, 0xFD};
        case 2:
            return {512, 1, 1, 2, 224, 7, 2400, 0xF9};
        case 3:
            return {512, 2, 1, 2, 112, 3, 1440, 0xF9};
        default:
            return {512, 1, 1, 2, 224, 9, 2880, 0xF0};
    }
}

// A FAT16 partition of total sectors: clusters of 4 sectors or more, as
// many as FAT16 holds.
static Layout fixed_layout(long total) {
    // The cluster size doubles until the count fits: 300000 sectors make 75000 clusters of 4, too
    // many, so clusters of 8 give 37500.
    int spc = 4;
    while (total / spc > 65524 && spc < 128) spc *= 2;
    long clusters = total / spc;
    if (clusters > 65524) clusters = 65524;
    // Each FAT entry takes two bytes, two entries precede the first cluster, and 511 rounds up to
    // whole sectors. For 41752 sectors there are 10438 clusters, which need 20880 bytes, or 41
    // sectors.
    int spf = static_cast<int>(((clusters + 2) * 2 + 511) / 512);
    return {512, spc, 1, 2, 512, spf, static_cast<int>(total), 0xF8};
}

// For a 1.44M diskette the root starts at sector 1 + 2 * 9 = 19 and takes 224 * 32 / 512 = 14
// sectors, so data starts at 33. The remaining 2847 clusters are numbered from 2, which makes the
// highest 2848.
static void build_block(Sim& s, int drive, const Layout& l, int unit, unsigned char* b) {
    int first_root = l.reserved + l.fats * l.spf;
    int first_data = first_root + l.root * 32 / l.bps;
    // A letter from C on that no hard disk backs gets a driver address different from the one the
    // disks share.
    bool own_driver = drive >= 2 && unit_of_drive(s, drive) < 0;
    dpb_pack({.drive = drive,
              .unit = unit,
              .bytes_per_sector = l.bps,
              .sectors_per_cluster = l.spc,
              .reserved_sectors = l.reserved,
              .fats = l.fats,
              .root_entries = l.root,
              .first_data = first_data,
              .max_cluster = (l.total - first_data) / l.spc + 1,
              .sectors_per_fat = l.spf,
              .first_root = first_root,
              .driver_offset = own_driver ? 0x0000 : 0x0100,   // driver header offset
              .driver_segment = own_driver ? 0x0C00 : 0x0070,  // and segment
              .media = l.media},
             b);
}

// The block 32h gives for a drive (from 1, 0 the current one) under DOS
// major version major.
static int dpb_block(Sim& s, int drive1, int major, unsigned char* out) {
    // Returns 0 with the block in out, or 0xFF with out untouched. out needs 24 bytes for major 4
    // and up, 23 below.
    DosDrivesState& d = s.drives;
    int drive = drive1 == 0 ? s.drive_fs.current : drive1 - 1;
    if (!drive_present(s, drive)) return 0xFF;
    unsigned char b[dpb_bytes_dos4];
    int unit = unit_of_drive(s, drive);
    // An override is taken before the disks are looked at, so it answers even when the diskette
    // unit is empty.
    if (d.overridden[drive]) {
        std::memcpy(b, d.override_block[drive], sizeof b);
    } else if (unit >= 0 && unit < 0x80) {
        if (!floppy_medium(s, unit)) return 0xFF;  // DOS would raise a critical error
        // The type comes from the unit found, but the unit number in the block is the letter's: B
        // on a lone unit reads the type of unit 0 and reports unit 1.
        build_block(s, drive, floppy_layout(floppy_unit(s, unit)->type), drive, b);
    } else if (unit >= 0x80) {
        const HardDisk* h = hard_disk(s, unit - 0x80);
        // One cylinder is left out of the partition: 615 cylinders, 4 heads and 17 sectors give
        // 614 * 4 * 17 = 41752 sectors.
        long total = static_cast<long>(h->cylinders - 1) * h->heads * h->sectors;
        if (major <= 3 && total > 65535) total = 65535;  // DOS 3 partitions end at 32 MB
        build_block(s, drive, fixed_layout(total), unit - 0x80, b);
    } else {
        build_block(s, drive, fixed_layout(4096), 0, b);  // a RAM disk of 2 MB
    }
    if (major >= 4) {
        std::memcpy(out, b, dpb_bytes_dos4);
    } else {  // one-byte sectors per FAT: the rest moves up one place
        std::memcpy(out, b, 16);
        // Byte 16, the high half of the sectors per FAT, is dropped and bytes 17..23 land at
        // 16..22. Computed layouts lose nothing, since the 65535-sector limit keeps a FAT at 65
        // sectors or fewer.
        std::memcpy(out + 16, b + 17, 7);
    }
    return 0;
}

static int dpb_get(const Machine* m, int drive1, unsigned char* out) {
    Sim& s = sim_of(m);
    // The number is noted as asked, before any check, so 0 stays 0 and requests for absent drives
    // are listed too.
    s.drives.requests.push_back(drive1);
    return dpb_block(s, drive1, s.drives.major, out);
}

static int current(const Machine* m) {
    return sim_of(m).drive_fs.current;
}

static int select(const Machine* m, int drive) {
    Sim& s = sim_of(m);
    // An absent drive is ignored without an error: the current drive stays, and the count is
    // returned all the same.
    if (drive_present(s, drive)) vfs::select_drive(s, drive);
    // The result is the number of the highest letter present, never below 5. With C the last drive
    // it is 5; with H present it is 8, even if letters between are missing.
    int last = 5;
    for (int d = 0; d < 26; ++d)
        if (drive_present(s, d) && d + 1 > last) last = d + 1;
    return last;
}

static int drive_of_path(Sim& s, const char* path) {
    return path_drive(&s.machine, vfs::sim_paths, path);
}

static int chdir(const Machine* m, const char* path) {
    Sim& s = sim_of(m);
    int drive = drive_of_path(s, path);
    if (!drive_present(s, drive)) return -dos_err_invalid_drive;
    int unit = unit_of_drive(s, drive);
    // An empty diskette drive is reported before the path is looked at, so a bad path there still
    // gives not ready.
    if (unit >= 0 && unit < 0x80 && !floppy_medium(s, unit)) return -dos_err_not_ready;
    return vfs::change_dir(s, path);
}

static int getcwd(const Machine* m, int drive1, char* out) {
    Sim& s = sim_of(m);
    int drive = drive1 == 0 ? s.drive_fs.current : drive1 - 1;
    if (!drive_present(s, drive)) return -dos_err_invalid_drive;
    // The drive worked out above serves only the presence check; the original number, 0 included,
    // is passed on.
    return drive_dirs_getcwd(m, vfs::sim_paths, drive1, out);
}

// The space of the DOS 4 block, asked without a request of 32h being noted.
static void free_space(const Machine* m, int drive1, DiskSpace* out) {
    unsigned char b[dpb_bytes_dos4];
    // Asking as version 5 fixes the 24-byte layout, so the offsets below hold whatever version the
    // machine runs. An override set for the drive shows up here too.
    if (dpb_block(sim_of(m), drive1, 5, b) != 0) {
        *out = DiskSpace{0xFFFF, 0, 0, 0};
        return;
    }
    // The word at 13 is the highest cluster number and numbering starts at 2, so 2848 means 2847
    // clusters. The same count serves twice below, so the whole disk is reported free; b[4] holds
    // the sectors per cluster less one.
    int clusters = (b[13] | b[14] << 8) - 1;
    *out = DiskSpace{b[4] + 1, clusters, b[2] | b[3] << 8, clusters};
}

static int removable(const Machine* m, int drive1) {
    Sim& s = sim_of(m);
    if (s.drives.major < 3) return -dos_err_function;
    int drive = drive1 == 0 ? s.drive_fs.current : drive1 - 1;
    if (!drive_present(s, drive)) return -dos_err_invalid_drive;
    int unit = unit_of_drive(s, drive);
    // 0 means removable and 1 fixed; a drive without a disk under it counts as fixed.
    return unit >= 0 && unit < 0x80 ? 0 : 1;
}

static int logical_map(const Machine* m, int drive1) {
    Sim& s = sim_of(m);
    // Version 3.10 makes 310 and is refused, 3.20 makes 320 and is served.
    if (s.drives.major * 100 + s.drives.minor < 320) return -dos_err_function;
    int drive = drive1 == 0 ? s.drive_fs.current : drive1 - 1;
    if (!drive_present(s, drive)) return -dos_err_invalid_drive;
    // 1 stands for A and 2 for B. Two units, or any letter from C on, have only one letter each
    // and give 0.
    if (drive < 2 && floppy_units(s) == 1) return s.drives.lone_letter - 'A' + 1;
    return 0;
}

static int version(const Machine* m) {
    // The major version is in the low byte: 3.10 gives 0x0A03.
    return sim_of(m).drives.major | sim_of(m).drives.minor << 8;
}

static int bad(char* why, int n, const char* key, const char* wants) {
    std::snprintf(why, static_cast<size_t>(n), "drive.%s wants %s", key, wants);
    return -1;
}

static int dos_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    // Set before the key is examined, so even an unknown key or a refused value marks the drives
    // as described.
    s.drives.described = true;
    if (!std::strcmp(key, "dos_version")) {
        int maj, min;
        char extra_char;
        // The extra %c catches trailing text: "3.10x" fills three fields and is refused. The minor
        // part is read as a whole number, so "3.2" means minor 2, not 20.
        if (std::sscanf(value, "%d.%d%c", &maj, &min, &extra_char) != 2 || maj < 2 || maj > 9 ||
            min < 0 || min > 99)
            return bad(why, n, key, "a version such as 3.10");
        dos_version_set(s, maj, min);
        return 1;
    }
    if (!std::strcmp(key, "floppy_letter")) {
        if (std::strcmp(value, "A") && std::strcmp(value, "B")) return bad(why, n, key, "A or B");
        s.drives.lone_letter = value[0];
        return 1;
    }
    if (!std::strcmp(key, "dir")) {
        vfs::Node* node = nullptr;
        // The presence check runs first, so nothing is created on an absent drive and the file
        // system's drives are up to date with the disks.
        if (!drive_present(s, drive_of_path(s, value)) ||
            vfs::create(s, value, vfs::attr_directory, &node) != 0)
            return bad(why, n, key, "a directory path on a present drive");
        vfs::note_described(s);
        return 1;
    }
    if (!std::strcmp(key, "current")) {
        int drive = drive_of_path(s, value);
        if (!drive_present(s, drive) || vfs::change_dir(s, value) != 0)
            return bad(why, n, key, "a directory of a present drive");
        // Selected only after the directory change worked, so a refused value leaves the current
        // drive alone.
        vfs::select_drive(s, drive);
        vfs::note_described(s);
        return 1;
    }
    // Only a single capital letter is a drive key; "d" falls through to 0, the answer for an
    // unknown key.
    if (key[0] >= 'A' && key[0] <= 'Z' && !key[1]) {
        if (std::strcmp(value, "present") && std::strcmp(value, "absent"))
            return bad(why, n, key, "present or absent");
        // "absent" withdraws only what such a key gave: a letter that a diskette unit or hard disk
        // provides stays present.
        s.drives.extra[key[0] - 'A'] = !std::strcmp(value, "present");
        vfs_sync(s);
        return 1;
    }
    return 0;
}

}  // namespace pc::sim::disks

namespace pc::sim {

extern const DriveOps drives_ops = {
    disks::current,    disks::select,    disks::dpb_get,     disks::chdir,   disks::getcwd,
    disks::free_space, disks::removable, disks::logical_map, disks::version,
};
extern const SimArea drives_area = {"drive", disks::dos_reset, disks::dos_configure};

}  // namespace pc::sim
