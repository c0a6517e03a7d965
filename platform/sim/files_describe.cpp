// The machine description's entries of the in-memory disks: the values of
// the keys "file.<path>" and "dir.<path>".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dirs_stamp.h"
#include "platform/sim/sim.h"
#include "platform/sim/vfs.h"

namespace pc::sim {

namespace {

// "2024-05-01" and "13:45:10" into packed words, through the one packing.
bool parse_date(const char* v, uint16_t* date) {
    // stamp_pack packs date and time together, so the time fields stay at midnight and the packed
    // time is dropped.
    StampFields f{0, 0, 0, 0, 0, 0};
    char end = 0;
    uint16_t time;
    // The final %c catches trailing text: "2024-05-01x" converts 4 items instead of 3 and is
    // refused.
    return std::sscanf(v, "%d-%d-%d%c", &f.year, &f.month, &f.day, &end) == 3 &&
           stamp_pack(f, date, &time);
}

bool parse_time(const char* v, uint16_t* time) {
    // The reverse of parse_date: the first valid day stands in for the date, and only the time
    // word is kept.
    StampFields f{stamp_first_year, 1, 1, 0, 0, 0};
    char end = 0;
    uint16_t date;
    int n = std::sscanf(v, "%d:%d:%d%c", &f.hour, &f.minute, &f.second, &end);
    // Seconds may be left out: "13:45" converts 2 items and second keeps its 0.
    return (n == 2 || n == 3) && stamp_pack(f, &date, time);
}

}  // namespace

bool vfs::attr_letters(const char* v, int* attr) {
    // A letter's place is its attribute bit, so the order must not change: R is bit 0 and A is bit
    // 5, which makes "RA" 1 + 32 = 33. Masking out 0x20 lets small letters match too.
    static const char letters[] = "RHSVDA";
    *attr = 0;
    for (; *v; ++v) {
        const char* p = std::strchr(letters, *v & ~0x20);
        if (!*v || !p) return false;
        *attr |= 1 << (p - letters);
    }
    return true;
}

// The fields of a "file." or "dir." value: attrs= size= date= time= data= count=.
int vfs::configure_entry(Sim& s, const char* path, const char* value, bool dir, char* why,
                         int n) {
    vfs::note_described(s);
    int attr = dir ? vfs::attr_directory : vfs::attr_archive;
    // -1 means that no size= was given, since 0 is a valid size. The has_ flags do the same for
    // the other fields, so that an empty data= still counts as given.
    long long size = -1;
    long count = 0;
    uint16_t date = 0, time = 0;
    bool has_date = false, has_time = false, has_data = false;
    std::string data;
    std::string v = value;
    size_t i = 0;
    while (i < v.size()) {
        while (i < v.size() && v[i] == ' ') ++i;
        // A space ends a field wherever it stands, so a value cannot hold a plain one.
        size_t e = v.find(' ', i);
        if (e == std::string::npos) e = v.size();
        std::string field = v.substr(i, e - i);
        i = e;
        if (field.empty()) continue;
        size_t eq = field.find('=');
        std::string k = field.substr(0, eq),
                    val = eq == std::string::npos ? "" : field.substr(eq + 1);
        bool ok = eq != std::string::npos;
        if (ok && k == "attrs") {
            ok = vfs::attr_letters(val.c_str(), &attr);
            // attrs= replaces the default bits, so a file given attrs=R loses the archive bit. A
            // directory must stay one whatever the letters say.
            if (dir) attr |= vfs::attr_directory;
        } else if (ok && k == "size") {
            char* end = nullptr;
            size = std::strtoll(val.c_str(), &end, 10);
            // strtoll clamps a number too large for it, so the upper limit refuses that as well.
            // An empty value needs its own check because *end is 0 there too.
            ok = !val.empty() && *end == 0 && size >= 0 && size <= 16 * 1024 * 1024;
        } else if (ok && k == "date") {
            ok = has_date = parse_date(val.c_str(), &date);
        } else if (ok && k == "time") {
            ok = has_time = parse_time(val.c_str(), &time);
        } else if (ok && k == "data") {
            data = unescape(val.c_str());
            has_data = true;
        } else if (ok && k == "count") {
            char* end = nullptr;
            count = std::strtol(val.c_str(), &end, 10);
            ok = !val.empty() && *end == 0 && count > 0 && count <= 100000;
        } else {
            ok = false;
        }
        if (!ok) {
            std::snprintf(why, static_cast<size_t>(n), "bad field \"%s\" for %s", field.c_str(),
                          path);
            return -1;
        }
    }
    // count= makes one entry for each number written into the run of '#'.
    std::string p = path;
    // Only the first run of '#' is numbered. With count=3, "C:\T##.TXT" has width 2 and makes
    // T01.TXT, T02.TXT and T03.TXT; without count= the name is used as it stands.
    size_t hash = p.find('#');
    size_t width = 0;
    while (hash != std::string::npos && hash + width < p.size() && p[hash + width] == '#') ++width;
    long total = count > 0 ? count : 1;
    for (long k = 1; k <= total; ++k) {
        std::string name = p;
        if (count > 0) {
            if (!width) {
                std::snprintf(why, static_cast<size_t>(n), "count= needs '#' digits in %s", path);
                return -1;
            }
            char num[16];
            std::snprintf(num, sizeof num, "%0*ld", static_cast<int>(width), k);
            // %0*ld pads to the width but never cuts, so a longer number shows up here: with "##",
            // k = 100 prints 3 digits. The entries up to 99 exist by then.
            if (std::strlen(num) > width) {
                std::snprintf(why, static_cast<size_t>(n), "too few '#' digits in %s", path);
                return -1;
            }
            name.replace(hash, width, num);
        }
        vfs::Node* node;
        int r = vfs::create(s, name.c_str(), attr, &node);
        if (r) {
            std::snprintf(why, static_cast<size_t>(n), "cannot create %s (%d)", name.c_str(), r);
            return -1;
        }
        node->attr = attr;
        if (has_data) node->data = data;
        // Size is applied after data, so it has the last word: 3 bytes of data with size=5 get
        // "xx" added, and with size=2 lose their last byte.
        if (size >= 0) node->data.resize(static_cast<size_t>(size), 'x');
        if (has_date) node->date = date;
        if (has_time) node->time = time;
    }
    // A positive answer tells configure in machine.cpp that the key was taken; 0 would be reported
    // there as an unknown key.
    return 1;
}

}  // namespace pc::sim
