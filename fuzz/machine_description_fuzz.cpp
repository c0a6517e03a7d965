// Machine descriptions that get past the parser: the fuzz input is decoded
// into lines of known keys ("file.", "dir.", "drive.", "bios.", "clock.",
// "console.") whose values are mostly well formed and sometimes the input's
// raw bytes, so that the simulated machine behind a description (its
// files, directories, drives, disks and clock) is set up and then used.
// The description is read as a program reads TOOLKIT_MACHINE, from a file;
// then the machine is walked through DOS and the BIOS, and what it answers
// is checked against itself: every entry a search lists can be reached by
// its path with the attribute listed, a file reads as many bytes as the
// search says it holds, a directory made current is the one getcwd names,
// the clock tells a date and time that exist.
//
// Input: records of a selector byte (the key's template; bit 7 set: the
// value is the record's bytes as they are), a length byte (low six bits)
// and that many bytes, which the template turns into a value.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/bios_disk.h"
#include "platform/clock.h"
#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "machine description: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The bytes of one record, read from the front.
struct Bytes {
    const uint8_t* p;
    size_t n;
    unsigned take(unsigned range) {
        if (n == 0 || range == 0) return 0;
        --n;
        return *p++ % range;
    }
};

std::string number(unsigned v) {
    return std::to_string(v);
}
std::string two(unsigned v) {
    char s[8];
    std::snprintf(s, sizeof s, "%02u", v % 100);
    return s;
}

// A name of 8.3 form, now and then one DOS refuses.
std::string dos_name(Bytes& b) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-~!";
    std::string s;
    unsigned len = 1 + b.take(8);
    for (unsigned i = 0; i < len; ++i) s += letters[b.take(sizeof letters - 1)];
    unsigned ext = b.take(5);
    if (ext > 0 && ext <= 3) {
        s += '.';
        for (unsigned i = 0; i < ext; ++i) s += letters[b.take(26)];
    } else if (ext == 4) {
        s += b.take(2) ? " X" : "..";  // no DOS name
    }
    return s;
}

// A path on one of a few drives, up to three directories deep.
std::string dos_path(Bytes& b) {
    std::string s(1, static_cast<char>("CCCDAB"[b.take(6)]));
    s += ":";
    unsigned depth = b.take(4);
    for (unsigned i = 0; i <= depth; ++i) s += "\\" + dos_name(b);
    return s;
}

std::string attrs(Bytes& b, bool dir) {
    static const char all[] = "RHSA";
    std::string s = dir ? "D" : "";
    unsigned mask = b.take(16);
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i)) s += all[i];
    return s.empty() ? "A" : s;
}

std::string date(Bytes& b) {
    return number(1975 + b.take(140)) + "-" + two(1 + b.take(13)) + "-" + two(1 + b.take(32));
}
std::string time_of_day(Bytes& b) {
    return two(b.take(25)) + ":" + two(b.take(61)) + ":" + two(b.take(61));
}

// Contents as C escapes: every byte reaches the file, zeros included.
std::string escaped(Bytes& b) {
    std::string s;
    while (b.n > 0) {
        char e[5];
        std::snprintf(e, sizeof e, "\\x%02X", b.take(256));
        s += e;
    }
    return s;
}

constexpr int templates = 18;

// One line of the description from the template t.
std::string line_of(unsigned t, Bytes& b) {
    switch (t % templates) {
        case 0: return "clock.date = " + date(b);
        case 1: return "clock.time = " + time_of_day(b) + "." + two(b.take(100));
        case 2:
            return "file." + dos_path(b) + " = attrs=" + attrs(b, false) + " size=" +
                   number(b.take(3) == 0 ? b.take(70000) : b.take(600)) + " date=" + date(b) +
                   " time=" + time_of_day(b);
        case 3: {
            std::string path = dos_path(b);
            return "file." + path + " = data=" + escaped(b);
        }
        case 4: {
            std::string path = dos_path(b);
            return "file." + path + "\\F###.TXT = count=" + number(b.take(120)) + " attrs=A";
        }
        case 5: return "dir." + dos_path(b) + " = attrs=" + attrs(b, true);
        case 6: return "drive.dir = " + dos_path(b);
        case 7: return "drive.current = " + dos_path(b);
        case 8:
            return std::string("drive.") + static_cast<char>('A' + b.take(26)) + " = " +
                   (b.take(2) ? "present" : "absent");
        case 9: return "drive.dos_version = " + number(2 + b.take(6)) + "." + two(b.take(100));
        case 10: return std::string("drive.floppy_letter = ") + (b.take(2) ? "A" : "B");
        case 11: return "bios.floppy.units = " + number(b.take(3));
        case 12: {
            static const char* const kinds[] = {"360K", "1.2M", "720K", "1.44M"};
            return std::string("bios.floppy.") + (b.take(2) ? "A" : "B") + " = " +
                   kinds[b.take(4)] + (b.take(2) ? " empty" : "");
        }
        case 13:
            return "bios.disk.8" + number(b.take(3)) + " = " +
                   (b.take(5) == 0 ? std::string("none")
                                   : number(1 + b.take(1100)) + " " + number(1 + b.take(16)) +
                                         " " + number(1 + b.take(63)));
        case 14: return std::string("bios.coprocessor = ") + (b.take(2) ? "yes" : "no");
        case 15: return "bios.date = " + two(1 + b.take(12)) + "/" + two(1 + b.take(31)) + "/" +
                        two(b.take(100));
        case 16: return "console.keys = " + escaped(b);
        default: return "file." + dos_path(b) + " = attrs=V";
    }
}

// The input as a description, one line a record.
std::string description(const uint8_t* data, size_t size) {
    std::string text;
    size_t at = 0;
    while (at + 2 <= size) {
        unsigned selector = data[at];
        size_t len = data[at + 1] & 0x3f;
        at += 2;
        if (len > size - at) len = size - at;
        Bytes b{data + at, len};
        if (selector & 0x80) {
            // A value as it came: the parser's refusals, now and then.
            std::string key = line_of(selector & 0x7f, b);
            key = key.substr(0, key.find(" = "));
            text += key + " = " + std::string(reinterpret_cast<const char*>(data + at), len);
        } else {
            text += line_of(selector, b);
        }
        text += "\n";
        at += len;
    }
    return text;
}

// The description read from a file, as TOOLKIT_MACHINE names one.
void load(const std::string& text) {
    static int fd = ::memfd_create("machine", 0);
    if (fd < 0) fault("no memory file", "");
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) !=
                                       static_cast<ssize_t>(text.size()))
        fault("cannot write the description", "");
    char path[64], why[512];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    pc::sim::load(path, why, sizeof why);  // a refused line leaves the lines before it
}

// Every entry below dir (a path ending in '\'), its files read; at most
// budget entries in all.
void walk(const std::string& dir, int depth, int* budget) {
    pc::FindData found{};
    pc::file_dta_set(&found);
    std::vector<pc::FindData> entries;
    for (int r = pc::file_find_first((dir + "*.*").c_str(), 0x3F); r == 0 && *budget > 0;
         r = pc::file_find_next(), --*budget)
        entries.push_back(found);
    for (const pc::FindData& e : entries) {
        std::string name = e.name;
        if (name == "." || name == "..") continue;
        std::string path = dir + name;
        if (e.attr & pc::dos_attr_volume) continue;
        int attr = pc::file_get_attr(path.c_str());
        if (attr < 0 || (attr & 0x3F) != (e.attr & 0x3F))
            fault("a listed entry is not reached by its path",
                  path + " listed " + std::to_string(e.attr) + ", reached " + std::to_string(attr));
        if (e.attr & pc::dos_attr_directory) {
            if (depth < 4) walk(path + "\\", depth + 1, budget);
            continue;
        }
        int h = pc::file_open(path.c_str(), pc::open_read);
        if (h < 0) continue;  // a file may be unreadable; it must not be another's
        char buf[4096];
        long long total = 0;
        for (long long n; (n = pc::file_read(h, buf, sizeof buf)) > 0;) total += n;
        uint16_t d = 0, t = 0;
        pc::handle_stamp_get(h, &d, &t);
        pc::file_close(h);
        if (total != e.size)
            fault("a file reads another size than its search lists",
                  path + ": " + std::to_string(total) + " against " + std::to_string(e.size));
    }
}

void use_the_machine() {
    pc::DosDate d{};
    pc::DosTime t{};
    pc::dos_date_get(&d);
    pc::dos_time_get(&t);
    if (!pc::dos_date_ok(d.year, d.month, d.day) ||
        !pc::dos_time_ok(t.hour, t.minute, t.second, t.hundredths))
        fault("the clock tells no date or time", std::to_string(d.year) + "-" +
                                                     std::to_string(d.month) + "-" +
                                                     std::to_string(d.day));
    int midnight = 0;
    pc::bios_ticks_get(&midnight);
    pc::clock_pause_ms(55);
    pc::os_version();

    int budget = 200;
    pc::drive_select(pc::drive_current());
    for (int drive = 0; drive < 26; ++drive) {
        char cwd[64];
        if (pc::dir_current(drive + 1, cwd) != 0) continue;
        pc::DiskSpace space{};
        pc::disk_free_space(drive + 1, &space);
        unsigned char dpb[64];
        pc::drive_params(drive + 1, dpb);
        pc::drive_removable(drive + 1);
        pc::drive_map_owner(drive + 1);
        std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
        walk(root, 0, &budget);
        // The current directory, made current again, is the one named.
        std::string here = root + cwd;
        if (pc::dir_change(here.c_str()) == 0) {
            char again[64];
            if (pc::dir_current(drive + 1, again) != 0 || std::strcmp(again, cwd) != 0)
                fault("the current directory moved", here);
        }
    }

    // The disks below DOS: their parameters and a first sector each.
    static unsigned char sector[pc::bios_sector_bytes];
    for (int unit : {0x00, 0x01, 0x80, 0x81, 0x82}) {
        pc::BiosDiskRegs r{};
        r.ah = 0x08;
        r.dl = unit;
        pc::bios_int13(&r, nullptr);
        r = pc::BiosDiskRegs{};
        r.ah = 0x02;
        r.al = 1;
        r.cl = 1;
        r.dl = unit;
        pc::bios_int13(&r, sector);
    }
    pc::bios_disk_equipment();
    char rom[8];
    pc::bios_rom_date(rom);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::use_sim();
    pc::sim::reset();
    load(description(data, size));
    use_the_machine();
    return 0;
}
