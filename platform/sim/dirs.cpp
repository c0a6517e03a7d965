// File search, stamps and attributes of the simulated machine, and the
// machine description keys "dir.<path>".
#include "platform/dirs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/vfs.h"

namespace pc::sim {

namespace {

// One search: the directory and the names that matched, looked up again at
// every step so that an entry removed meanwhile is passed over.
struct Search {
    uint32_t id = 0;
    std::string dir;  // DOS path of the directory
    std::vector<std::string> names;
    size_t pos = 0;
    int attr = 0;
};

constexpr int search_slots = 8;
constexpr uint8_t dta_magic = 0x5D;
Search searches[search_slots];
uint32_t next_id = 1;
FindData default_dta;
FindData* dta = &default_dta;

Search* dta_search() {
    uint32_t id = dta_search_id(dta, dta_magic);
    Search& s = searches[id % search_slots];
    return id && s.id == id ? &s : nullptr;
}

int step(Search* s) {
    vfs::Node* dir = vfs::lookup(s->dir.c_str());
    while (dir && s->pos < s->names.size()) {
        const std::string& name = s->names[s->pos++];
        const vfs::Node* n = name == "."    ? dir
                             : name == ".." ? (dir->parent ? dir->parent : dir)
                                            : vfs::child(dir, name);
        if (!n) continue;
        int a = name == "." || name == ".." ? vfs::attr_directory : n->attr;
        if (!search_attr_admits(s->attr, a)) continue;
        dta_entry_set(dta, a, n->date, n->time,
                      n->is_dir() ? 0 : static_cast<uint32_t>(n->data.size()), name.c_str());
        dta_search_mark(dta, dta_magic, s->id);
        return 0;
    }
    return -dos_err_no_more_files;
}

int d_find_first(const char* path, int attr) {
    const char* p = path ? path : "";
    int cut = search_name_at(p);
    std::string dirpart(p, static_cast<size_t>(cut));
    std::string name(p + cut);
    if (name.empty()) return -dos_err_path_not_found;
    vfs::Where w;
    int r = vfs::resolve((dirpart + "X").c_str(), &w);  // the directory that would hold X
    if (r) return r;
    vfs::Node* dir = w.dir;
    Search& s = searches[next_id % search_slots];
    s = Search{};
    s.id = next_id++;
    if (!next_id) next_id = 1;
    s.dir = vfs::path_of(dir);
    s.attr = attr;
    char pat[11], form[11];
    fcb_form(name.c_str(), pat);
    bool wild = name.find_first_of("*?") != std::string::npos;
    std::vector<std::string> all;
    if (dir->parent) all = {".", ".."};
    for (const auto& c : dir->children) all.push_back(c->name);
    for (const std::string& n : all) {
        if (wild) {
            fcb_form(n.c_str(), form);
            if (fcb_match(pat, form)) s.names.push_back(n);
        } else {
            std::string u = name;
            for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (u == n) s.names.push_back(n);
        }
    }
    return step(&s) == 0 ? 0 : -dos_err_file_not_found;
}

int d_find_next() {
    Search* s = dta_search();
    return s ? step(s) : -dos_err_no_more_files;
}

void d_dta_set(FindData* d) {
    dta = d ? d : &default_dta;
}
FindData* d_dta_get() {
    return dta;
}

int d_stamp_get(int handle, uint16_t* date, uint16_t* time) {
    vfs::Node* n = vfs::handle_node(handle);
    if (!n) return -dos_err_invalid_handle;
    *date = n->date;
    *time = n->time;
    return 0;
}

int d_stamp_set(int handle, uint16_t date, uint16_t time) {
    vfs::Node* n = vfs::handle_node(handle);
    if (!n) return -dos_err_invalid_handle;
    n->date = date;
    n->time = time;
    return 0;
}

int d_attr_get(const char* path) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    vfs::Node* n = w.name.empty() ? w.dir : vfs::child(w.dir, w.name);
    return n ? n->attr : -dos_err_file_not_found;
}

int d_attr_set(const char* path, int attr) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    vfs::Node* n = w.name.empty() ? nullptr : vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    // DOS keeps the directory and label bits; asking to change them is refused.
    if ((attr & (vfs::attr_directory | vfs::attr_volume)) !=
        (n->attr & (vfs::attr_directory | vfs::attr_volume)))
        return -dos_err_access_denied;
    n->attr = attr & 0x3F;
    return 0;
}

void dirs_reset() {
    for (Search& s : searches) s = Search{};
    next_id = 1;
    default_dta = FindData{};
    dta = &default_dta;
}

int dirs_configure(const char* key, const char* value, char* why, int n) {
    return vfs::configure_entry(key, value, true, why, n);
}

}  // namespace

extern const DirOps dirs_ops = {
    d_dta_set,   d_dta_get,   d_find_first, d_find_next,
    d_stamp_get, d_stamp_set, d_attr_get,   d_attr_set,
};
extern const SimArea dirs_area = {"dir", dirs_reset, dirs_configure};

}  // namespace pc::sim
