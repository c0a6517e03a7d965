// stampit's arguments on any text.  Its readers of the date and time
// arguments are private to the program, so this reads them the way it does
// (pieces between '-' or ':' through decimal_read16 and decimal_read) and
// fuzzes the library call they feed, file_stamp_set_all, on a simulated disk:
// refusals in their documented order that change no stamp, a count equal to
// the plain files the pattern and filter select, those files and no others
// stamped with the packed date and time, the packed form read back.
//
// Input: flags byte, then pattern, attribute specification, date argument
// and time argument separated by '\n'.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/sim/vfs.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/file_find.h"
#include "toolkit/dos/file_stamp.h"
#include "toolkit/dos/path_normalize.h"
#include "toolkit/text/decimal_read.h"

namespace vfs = pc::sim::vfs;

namespace {

std::vector<std::string> split(const std::string& arg, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : arg) {
        if (c == sep) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

void date_argument(const std::string& arg, CalDate* d) {
    std::vector<std::string> p = split(arg, '-');
    if (p.size() >= 1) d->month = decimal_read16(p[0].c_str());
    if (p.size() >= 2) d->day = decimal_read16(p[1].c_str());
    if (p.size() >= 3) {
        int32_t year = decimal_read16(p[2].c_str());
        d->year = year < 1900 ? year + 1900 : year;
    }
}

uint8_t time_field(const std::string& s) {
    int64_t v = decimal_read(s.c_str());
    return static_cast<uint8_t>(v < 0 || v > 255 ? 255 : v);
}

void time_argument(const std::string& arg, TimeRec* t) {
    std::vector<std::string> p = split(arg, ':');
    if (p.size() >= 1) t->hour = time_field(p[0]);
    if (p.size() >= 2) t->minute = time_field(p[1]);
    t->second = 0;
    t->hundredths = 0;
}

constexpr uint16_t old_date = (5 << 9) | (1 << 5) | 1;  // 1 Jan 1985
constexpr uint16_t old_time = (12 << 11);

void make_disk() {
    static const struct {
        const char* path;
        int attr;
    } entries[] = {
        {"C:\\A.TXT", vfs::attr_archive},
        {"C:\\B.DOC", vfs::attr_readonly},
        {"C:\\HIDDEN.SYS", vfs::attr_hidden | vfs::attr_system},
        {"C:\\LABEL", vfs::attr_volume},
        {"C:\\DIR1", vfs::attr_directory},
        {"C:\\DIR1\\X.TXT", vfs::attr_archive},
        {"C:\\DIR1\\Y.BAK", 0},
        {"C:\\DIR1\\SUB", vfs::attr_directory | vfs::attr_hidden},
    };
    for (const auto& e : entries) {
        vfs::Node* n = nullptr;
        if (vfs::create(e.path, e.attr, &n) != 0) std::abort();
        n->date = old_date;
        n->time = old_time;
        if (!n->is_dir()) n->data = "x";
    }
}

// Every entry back to the stamp it was made with.
void restamp(vfs::Node* n) {
    n->date = old_date;
    n->time = old_time;
    for (auto& c : n->children) restamp(c.get());
}

void walk(vfs::Node* n, std::map<vfs::Node*, std::pair<uint16_t, uint16_t>>& out) {
    out[n] = {n->date, n->time};
    for (auto& c : n->children) walk(c.get(), out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (fuzzinput::power_on_every(65536)) make_disk();
    restamp(vfs::drive_root(2));
    int flags = data[0];
    std::vector<std::string> p = fuzzinput::pieces(data + 1, size - 1, 4);
    // stampit hands the library its pattern normalised.
    std::vector<char> typed(p[0].begin(), p[0].end());
    typed.push_back(0);
    char normal[path_size];
    if (path_normalize(typed.data(), normal) < 0) return 0;
    p[0] = normal;

    CalDate d{25, 12, 1991, 0, 0};
    TimeRec t{13, 45, 0, 0, 0, 0};
    date_argument(p[2], &d);
    time_argument(p[3], &t);
    CalDate* dp = (flags & 1) ? nullptr : &d;
    TimeRec* tp = (flags & 2) ? nullptr : &t;
    bool default_spec = flags & 4;

    // The refusal expected, in the documented order, and the files selected.
    CalDate dc = d;
    std::vector<char> spec_probe(p[1].begin(), p[1].end());
    spec_probe.push_back(0);
    std::vector<char> path_probe(p[0].begin(), p[0].end());
    path_probe.push_back(0);
    char drive[path_size], dir[path_size], name[path_size], ext[path_size];
    AttrFilter spec_filter;
    int want;
    if (dp && (d.year < 1980 || d.year > 2107)) want = stamp_err_year;
    else if (dp && !date_is_valid_g(&dc)) want = stamp_err_date;
    else if (tp && !time_valid(&t)) want = stamp_err_time;
    else if (!dp && !tp) want = stamp_err_nothing;
    else if (attr_filter_set(&spec_filter, default_spec ? nullptr : spec_probe.data()) < 0)
        want = stamp_err_spec;
    else if (path_split(path_probe.data(), drive, dir, name, ext) < 0) want = stamp_err_path;
    else {
        FileEntry found[16];
        std::vector<char> spec2(p[1].begin(), p[1].end());
        spec2.push_back(0);
        int n = file_list_matches_up_to(p[0].c_str(), default_spec ? nullptr : spec2.data(), found, 16);
        want = 0;
        for (int i = 0; i < n && i < 16; ++i)
            if (!(found[i].attr & (attr_d | attr_v)) && std::strcmp(found[i].name, ".") &&
                std::strcmp(found[i].name, ".."))
                ++want;
    }

    std::map<vfs::Node*, std::pair<uint16_t, uint16_t>> before, after;
    walk(vfs::drive_root(2), before);
    std::vector<char> path(p[0].begin(), p[0].end());
    path.push_back(0);
    std::vector<char> spec(p[1].begin(), p[1].end());
    spec.push_back(0);
    CalDate din = d;
    TimeRec tin = t;
    int rc = file_stamp_set_all(path.data(), default_spec ? nullptr : spec.data(), dp ? &din : nullptr,
                                tp ? &tin : nullptr);
    walk(vfs::drive_root(2), after);
    if (rc != want) {
        std::fprintf(stderr, "rc %d want %d\n", rc, want);
        std::abort();
    }

    unsigned new_date = 0, new_time = 0;
    if (dp && tp && rc >= 0) {  // a valid moment of 1980..2107
        if (!stamp_pack(&d, &t, &new_date, &new_time)) std::abort();
        CalDate back{};
        TimeRec tback{};
        stamp_unpack(new_date, new_time, &back, &tback);
        if ((back.year != d.year || back.month != d.month || back.day != d.day ||
                               tback.hour != t.hour || tback.minute != t.minute || !back.valid))
            std::abort();
    }
    int changed = 0;
    for (const auto& [node, stamp] : before) {
        const auto& now = after.at(node);
        if (now == stamp) continue;
        ++changed;
        if (rc <= 0 || node->is_dir() || (node->attr & vfs::attr_volume)) std::abort();
        if (dp && tp && (now.first != new_date || now.second != new_time)) std::abort();
        if (!dp && now.first != stamp.first) std::abort();   // the date half kept
        if (!tp && now.second != stamp.second) std::abort();  // the time half kept
    }
    if (changed > (rc > 0 ? rc : 0)) std::abort();
    // Every selected file took the new stamp unless it already had it.
    if (dp && tp && (new_date != old_date || new_time != old_time) && changed != (rc > 0 ? rc : 0))
        std::abort();
    return 0;
}
