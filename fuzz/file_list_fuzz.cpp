// flagscan's pattern and attribute arguments on any text, upper-cased as it
// upper-cases them, through the listing it calls: file_list_matches and
// file_list_matches_up_to on a simulated disk.  Checked: a bad set of attribute letters
// refused (-1) exactly when the filter refuses it, the filter then as it
// was; the count the same whatever the limit; no entry stored past the
// limit; every stored name terminated, none a dot entry; every entry's
// attributes as the attribute letters want them; in the directory
// listed with *.* every entry the letters select counted.
//
// Input: a limit byte, then the pattern and the attribute letters on two lines
// (an empty pattern lists C:\DIR1\*.*).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/sim/vfs.h"
#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/file_find.h"

namespace vfs = pc::sim::vfs;

namespace {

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
        {"C:\\DIR1\\R.O", vfs::attr_readonly | vfs::attr_archive},
        {"C:\\DIR1\\SYS.SYS", vfs::attr_system | vfs::attr_hidden | vfs::attr_readonly},
        {"C:\\DIR1\\SUB", vfs::attr_directory | vfs::attr_hidden},
        {"C:\\DIR1\\SUB2", vfs::attr_directory | vfs::attr_archive},
    };
    for (const auto& e : entries) {
        vfs::Node* n = nullptr;
        if (vfs::create(e.path, e.attr, &n) != 0) std::abort();
    }
}

// The selection the letters ask for: -1 for refused letters.
int selection(const std::string& spec, int* want, int* refuse) {
    *want = 0;
    *refuse = 0;
    if (spec.empty()) {
        *refuse = attr_h | attr_v | attr_d;
        return 0;
    }
    bool after = false;
    int seen = 0;
    for (char c : spec) {
        if (c == '!') {
            if (after) return -1;
            after = true;
            continue;
        }
        const char* at = std::strchr("RHSVDA", c);
        if (!at || !c) return -1;
        int bit = 1 << (at - "RHSVDA");
        if (seen & bit) return -1;
        seen |= bit;
        (after ? *refuse : *want) |= bit;
    }
    return 0;
}

// The wanted letters are alternatives: one of them is enough.
bool selected(int attr, int want, int refuse) {
    return (want == 0 || (attr & want) != 0) && (attr & refuse) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (fuzzinput::power_on_every(65536)) make_disk();
    int limit = data[0] % 12;
    std::vector<std::string> p = fuzzinput::pieces(data + 1, size - 1, 2);
    for (std::string& s : p)
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (p[0].size() > 80 || p[1].size() > 80) return 0;  // flagscan refuses these itself
    bool whole_dir = p[0].empty();
    std::string path = whole_dir ? "C:\\DIR1\\*.*" : p[0];

    std::vector<char> probe(p[1].begin(), p[1].end());
    probe.push_back(0);
    AttrFilter probe_filter;
    int refused = attr_filter_set(&probe_filter, probe.data()) < 0;

    std::vector<char> spec(p[1].begin(), p[1].end());
    spec.push_back(0);
    int n = file_list_matches(path.c_str(), spec.data(), nullptr);
    if (refused) {
        if (n != -1) std::abort();
        return 0;
    }
    if (n < 0) std::abort();
    int want = 0, refuse = 0;
    // Letters the filter takes are ones it describes.
    if (selection(p[1], &want, &refuse) != 0) std::abort();

    FileEntry table[12];
    std::memset(table, 0x7F, sizeof table);
    std::vector<char> spec2(p[1].begin(), p[1].end());
    spec2.push_back(0);
    int stored = file_list_matches_up_to(path.c_str(), spec2.data(), table, limit);
    if (stored != n) std::abort();
    for (int i = 0; i < 12; ++i) {
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(&table[i]);
        if (i >= limit || i >= n) {
            for (size_t k = 0; k < sizeof table[i]; ++k)
                if (raw[k] != 0x7F) std::abort();  // nothing written past the limit
            continue;
        }
        if (!std::memchr(table[i].name, 0, sizeof table[i].name)) std::abort();
        if (!std::strcmp(table[i].name, ".") || !std::strcmp(table[i].name, "..")) std::abort();
        if (!selected(table[i].attr, want, refuse)) std::abort();
    }
    if (whole_dir) {
        vfs::Where w;
        if (vfs::resolve("C:\\DIR1\\X", &w) != 0 || !w.dir) std::abort();
        int count = 0;
        for (const auto& c : w.dir->children) count += selected(c->attr, want, refuse);
        if (n != count) std::abort();
    }
    return 0;
}
