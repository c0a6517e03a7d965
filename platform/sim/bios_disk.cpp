// The simulated BIOS disks: diskette units and hard disks held in memory.
// Sectors read as zeros until written; writes are kept per sector.
#include "platform/bios_disk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/bios_disk_common.h"
#include "platform/ports.h"
#include "platform/sim/disk_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim::disks {

// Answers BIOS disk requests for a simulated machine and takes the settings that describe its
// disks. A request enters at int13, which logs it and hands it to the shared bios_int13_run
// together with geometry, drive_count and transfer; these find the machine's own state through
// sim_of. Settings enter at bios_configure, which lets bios_keys change that state and then calls
// vfs_sync. The whole state is in s.bios_disk, and the overloads without a Sim work on the first
// machine's.
static void bios_reset(Sim& s) {
    if (!power_on_unless_described(s, s.bios_disk)) return;
    s.bios_disk.hards[0] = HardDisk{true, 615, 4, 17};
    rom_date_set(s, "06/10/92");
    vfs_sync(s);
}

// Clamps the count to 0..2, so 5 becomes 2. The units' types and media are left alone.
void floppy_set_units(Sim& s, int n) {
    s.bios_disk.units = n < 0 ? 0 : n > 2 ? 2 : n;
}
int floppy_units(Sim& s) {
    return s.bios_disk.units;
}
// Points into the machine's own state, so a caller can change the unit through it. The bound is
// the fitted count: with one unit, unit 1 gives nullptr.
FloppyUnit* floppy_unit(Sim& s, int unit) {
    return unit >= 0 && unit < s.bios_disk.units ? &s.bios_disk.floppies[unit] : nullptr;
}
bool floppy_medium(Sim& s, int unit) {
    const FloppyUnit* f = floppy_unit(s, unit);
    return f && f->medium;
}

void hard_disk_set(Sim& s, int index, int cylinders, int heads, int sectors) {
    if (index >= 0 && index < max_hard_disks)
        s.bios_disk.hards[index] = HardDisk{true, cylinders, heads, sectors};
}
void hard_disk_remove(Sim& s, int index) {
    if (index >= 0 && index < max_hard_disks) s.bios_disk.hards[index] = HardDisk{};
}
// A slot in range gives a pointer even when no disk is fitted there, so callers must also test
// present, as geometry does.
const HardDisk* hard_disk(Sim& s, int index) {
    return index >= 0 && index < max_hard_disks ? &s.bios_disk.hards[index] : nullptr;
}

// Blanks go in first, so a short text such as "6/1/92" ends in blanks. No terminating NUL is
// stored.
void rom_date_set(Sim& s, const char* text) {
    char* rom = s.bios_disk.rom;
    std::memset(rom, ' ', sizeof s.bios_disk.rom);
    for (int i = 0; i < 8 && text[i]; ++i) rom[i] = text[i];
}
void coprocessor_set(Sim& s, bool present) {
    s.bios_disk.fpu = present;
}
const std::vector<BiosDiskRegs>& bios_calls(Sim& s) {
    return s.bios_disk.calls;
}

// The first machine's disks.
void floppy_set_units(int units) {
    floppy_set_units(first(), units);
}
FloppyUnit* floppy_unit(int unit) {
    return floppy_unit(first(), unit);
}
void hard_disk_set(int index, int cylinders, int heads, int sectors) {
    hard_disk_set(first(), index, cylinders, heads, sectors);
}
void hard_disk_remove(int index) {
    hard_disk_remove(first(), index);
}
void rom_date_set(const char* text) {
    rom_date_set(first(), text);
}
void coprocessor_set(bool present) {
    coprocessor_set(first(), present);
}
const std::vector<BiosDiskRegs>& bios_calls() {
    return bios_calls(first());
}

// Geometry of a BIOS drive: false when there is no such drive.
static bool geometry(const Machine* m, int drive, BiosGeometry* g) {
    // Cylinders, heads and sectors per track, indexed by diskette type: row 4 is 80 * 2 * 18 =
    // 2880 sectors. A type outside 1..4 takes the sizes of row 4, while the type reported stays
    // the unit's own.
    static const int fl[5][3] = {{0, 0, 0}, {40, 2, 9}, {80, 2, 15}, {80, 2, 9}, {80, 2, 18}};
    if (drive < 0x80) {
        const FloppyUnit* f = floppy_unit(sim_of(m), drive);
        if (!f) return false;
        int t = f->type >= 1 && f->type <= 4 ? f->type : 4;
        *g = {fl[t][0], fl[t][1], fl[t][2], f->type};
        return true;
    }
    const HardDisk* h = hard_disk(sim_of(m), drive - 0x80);
    if (!h || !h->present) return false;
    *g = {h->cylinders, h->heads, h->sectors, 0};
    return true;
}

static int drive_count(const Machine* m, int drive) {
    const BiosDiskState& b = sim_of(m).bios_disk;
    if (drive < 0x80) return b.units;
    int n = 0;
    for (const HardDisk& h : b.hards) n += h.present;
    return n;
}

static int transfer(const Machine* m, BiosDiskRegs* r, void* buffer) {
    BiosDiskState& b = sim_of(m).bios_disk;
    BiosGeometry g;
    if (!geometry(m, r->dl, &g)) return r->dl < 0x80 ? bios_timeout : bios_not_ready;
    // The index is in bounds because geometry has already refused a diskette number without a
    // fitted unit.
    if (r->dl < 0x80 && !b.floppies[r->dl].medium) return bios_timeout;
    long long lba = bios_chs_lba(*r, g);
    long long total = static_cast<long long>(g.cylinders) * g.heads * g.sectors;
    // The whole run is checked before a sector moves, so a refused request transfers nothing. On a
    // 2880-sector diskette, two sectors from 2879 would end at 2881 and are refused.
    if (lba < 0 || lba + r->al > total) return bios_sector_not_found;
    auto* bytes = static_cast<char*>(buffer);
    for (int i = 0; i < r->al; ++i) {
        // One map holds the sectors of all drives: the drive number sits above bit 31 and the
        // sector number below. Sector 5 of drive 80h has the key 8000000005h.
        long long k = (static_cast<long long>(r->dl) << 32) | (lba + i);
        // Any value of ah other than 2 and 3 gets only the checks above; the buffer stays
        // untouched.
        if (r->ah == 3) {
            b.written[k].assign(bytes + i * bios_sector_bytes, bios_sector_bytes);
        } else if (r->ah == 2) {
            // find, unlike operator[], adds no empty entry for a sector that was never written; a
            // later read would copy a full sector out of that entry.
            auto it = b.written.find(k);
            if (it != b.written.end())
                std::memcpy(bytes + i * bios_sector_bytes, it->second.data(), bios_sector_bytes);
            else
                std::memset(bytes + i * bios_sector_bytes, 0, bios_sector_bytes);
        }
    }
    return bios_ok;
}

static const BiosDrives drives = {geometry, drive_count, transfer};

static void int13(const Machine* m, BiosDiskRegs* r, void* buffer) {
    BiosDiskState& b = sim_of(m).bios_disk;
    // Logged before the run, so the entry keeps the registers as the caller passed them; only the
    // carry is filled in afterwards.
    b.calls.push_back(*r);
    bios_int13_run(drives, m, b.last_status, r, buffer);
    b.calls.back().carry = r->carry;
}

static int equipment(const Machine* m) {
    const BiosDiskState& b = sim_of(m).bios_disk;
    int w = b.fpu ? equip_coprocessor : 0;
    // The count field holds the units less one, so two units store 1. With no units the diskette
    // bit stays clear, which tells none from one.
    if (b.units > 0) w |= equip_diskettes | ((b.units - 1) << equip_diskette_count_shift);
    return w;
}

static void rom_date(const Machine* m, char out[8]) {
    std::memcpy(out, sim_of(m).bios_disk.rom, sizeof sim_of(m).bios_disk.rom);
}
static int reset_flag_get(const Machine* m) {
    return sim_of(m).bios_disk.reset_word;
}
static void reset_flag_set(const Machine* m, int value) {
    sim_of(m).bios_disk.reset_word = value & 0xFFFF;
}

// The machine restarts (vector 0 at FFFF:0000) or takes a divide-error
// interrupt that ends the program; either way the run is over.
static int raise_int0(const Machine* m) {
    IntVector v = m->ports->vector_get(m, 0);
    // 0 stands for the restart and 1 for the divide error. The vector is only read, through the
    // tables of the machine passed in.
    return v.segment == 0xFFFF && v.offset == 0 ? 0 : 1;
}

// The type numbers select rows of the table in geometry, so the two must agree: "1.2M" is type 2,
// 80 cylinders, 2 heads and 15 sectors.
static const struct {
    const char* name;
    int type;
} floppy_types[] = {{"360K", 1}, {"1.2M", 2}, {"720K", 3}, {"1.44M", 4}};

static int bad(char* why, int n, const char* key, const char* wants) {
    std::snprintf(why, static_cast<size_t>(n), "bios.%s wants %s", key, wants);
    return -1;
}

// Answers 1 when the key was taken, -1 with a message in why when its value is refused, and 0 when
// the key is not known here.
static int bios_keys(Sim& s, const char* key, const char* value, char* why, int n) {
    BiosDiskState& b = s.bios_disk;
    if (!std::strcmp(key, "date")) {
        if (std::strlen(value) > 8) return bad(why, n, key, "mm/dd/yy");
        rom_date_set(s, value);
        return 1;
    }
    if (!std::strcmp(key, "coprocessor")) {
        if (std::strcmp(value, "yes") && std::strcmp(value, "no"))
            return bad(why, n, key, "yes or no");
        b.fpu = !std::strcmp(value, "yes");
        return 1;
    }
    if (!std::strcmp(key, "floppy.units")) {
        if (std::strlen(value) != 1 || value[0] < '0' || value[0] > '2')
            return bad(why, n, key, "0, 1 or 2");
        b.units = value[0] - '0';
        return 1;
    }
    if (!std::strcmp(key, "floppy.A") || !std::strcmp(key, "floppy.B")) {
        // key[7] is the letter after "floppy.", so A gives 0 and B gives 1.
        FloppyUnit& f = b.floppies[key[7] - 'A'];
        char kind[16] = "", state[16] = "";
        int got = std::sscanf(value, "%15s %15s", kind, state);
        // "empty" alone takes the medium out and keeps the type. An empty value makes sscanf
        // answer EOF, hence the tests for at least 1.
        if (got >= 1 && !std::strcmp(kind, "empty")) {
            f.medium = false;
            return 1;
        }
        int type = 0;
        for (const auto& t : floppy_types)
            if (got >= 1 && !std::strcmp(kind, t.name)) type = t.type;
        if (!type || (got == 2 && std::strcmp(state, "empty")))
            return bad(why, n, key, "360K, 1.2M, 720K or 1.44M, optionally followed by empty");
        f.type = type;
        // "720K" converts one word and puts a medium in; "720K empty" converts two and leaves the
        // drive empty.
        f.medium = got < 2;
        return 1;
    }
    if (!std::strncmp(key, "disk.", 5)) {
        char* end = nullptr;
        long drive = std::strtol(key + 5, &end, 16);
        // The number is hexadecimal, so "disk.81" is slot 1. A bare "disk." parses as 0 and fails
        // the lower bound.
        if (*end || drive < 0x80 || drive >= 0x80 + max_hard_disks)
            return bad(why, n, key, "a hard disk number 80..87");
        if (!std::strcmp(value, "none")) {
            hard_disk_remove(s, static_cast<int>(drive - 0x80));
            return 1;
        }
        int c, h, sectors;
        char extra;
        // The last conversion catches trailing text: "615 4 17" converts three items, "615 4 17 x"
        // four. The count is tested first, so the numbers are not read unless they were set.
        if (std::sscanf(value, "%d %d %d %c", &c, &h, &sectors, &extra) != 3 || c < 1 ||
            c > 1024 || h < 1 || h > 255 || sectors < 1 || sectors > 63)
            return bad(why, n, key, "cylinders (1-1024) heads (1-255) sectors (1-63), or none");
        hard_disk_set(s, static_cast<int>(drive - 0x80), c, h, sectors);
        return 1;
    }
    return 0;
}

static int bios_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    // Set before the key is judged, so it holds even after a refused or unknown one.
    s.bios_disk.described = true;
    int r = bios_keys(s, key, value, why, n);
    vfs_sync(s);
    return r;
}

}  // namespace pc::sim::disks

namespace pc::sim {

// Filled by position, so the order must follow the fields of BiosDiskOps. A const at namespace
// scope needs extern to be visible to other source files.
extern const BiosDiskOps bios_disk_ops = {
    disks::int13,          disks::equipment,      disks::rom_date,
    disks::reset_flag_get, disks::reset_flag_set, disks::raise_int0,
};
extern const SimArea bios_disk_area = {"bios", disks::bios_reset, disks::bios_configure};

}  // namespace pc::sim
