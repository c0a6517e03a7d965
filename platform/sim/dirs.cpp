// The simulated machine's directories for the shared search, stamps and
// attributes, and the machine description keys "dir.<path>".
#include "platform/dirs.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"
#include "platform/sim/vfs.h"

namespace pc::sim {

namespace {

// The directory each search slot holds (Sim::dir_slots).
std::string& slot_dir(const Machine* m, int slot) {
    // The slot is not range-checked, so a caller must pass one inside Sim::dir_slots. An empty
    // string here stands for a closed slot.
    return sim_of(m).dir_slots[slot];
}

int d_dir_open(const Machine* m, int slot, const char* dir, bool* root) {
    vfs::Where w;
    // The added X becomes the last component, so dir must end where a name could follow: "C:\DOS\"
    // gives "C:\DOS\X" and w.dir is DOS, while "C:\DOS" would give "C:\DOSX" and w.dir the root.
    int r = vfs::resolve(sim_of(m), (std::string(dir) + "X").c_str(), &w);  // the directory that would hold X
    if (r) return r;
    // The path is kept rather than the node, so each later call looks it up again and a directory
    // removed meanwhile gives an error instead of a stale pointer.
    slot_dir(m, slot) = vfs::path_of(sim_of(m), w.dir);
    *root = w.dir->parent == nullptr;
    return 0;
}

// A simulated directory is small: its names are copied for the search,
// which stays on them however the directory changes.
int d_dir_list(const Machine* m, int slot, size_t* count) {
    std::vector<std::string>& listed = sim_of(m).dir_listed[slot];
    listed.clear();
    vfs::Node* dir = vfs::lookup(sim_of(m), slot_dir(m, slot).c_str());
    // The old listing is already gone here, and count is left as the caller had it.
    if (!dir) return -dos_err_path_not_found;
    for (const auto& c : dir->children) listed.push_back(c->name);
    *count = listed.size();
    return 0;
}

// A simulated entry's name is its DOS name.
ListedName d_dir_listed(const Machine* m, int slot, size_t i) {
    // The pointer belongs to the slot's list: it holds until the slot is listed again, closed or
    // reset. The index must be below the count d_dir_list gave.
    const char* name = sim_of(m).dir_listed[slot][i].c_str();
    return {name, name};
}

int d_dir_lookup(const Machine* m, int slot, const char* name, DirName* out) {
    vfs::Node* n = vfs::child(vfs::lookup(sim_of(m), slot_dir(m, slot).c_str()), name);
    if (!n) return -dos_err_file_not_found;
    *out = {n->name, n->name};
    return 0;
}

int d_dir_info(const Machine* m, int slot, const char* key, DirEntryInfo* out) {
    vfs::Node* dir = vfs::lookup(sim_of(m), slot_dir(m, slot).c_str());
    if (!dir) return -dos_err_file_not_found;
    std::string_view k = key;
    // The root has no parent, so its ".." is the root itself.
    const vfs::Node* n = k == "."    ? dir
                         : k == ".." ? (dir->parent ? dir->parent : dir)
                                     : vfs::child(dir, key);
    if (!n) return -dos_err_file_not_found;
    // The dot entries report the directory bit alone, whatever other attributes the directory has;
    // the stamps below are still the node's own.
    out->attr = k == "." || k == ".." ? vfs::attr_directory : n->attr;
    out->date = n->date;
    out->time = n->time;
    out->size = n->is_dir() ? 0 : static_cast<uint32_t>(n->data.size());
    return 0;
}

void d_dir_close(const Machine* m, int slot) {
    slot_dir(m, slot).clear();
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::string>().swap(sim_of(m).dir_listed[slot]);
}

int d_stamp_get(const Machine* m, int handle, uint16_t* date, uint16_t* time) {
    vfs::Node* n = vfs::handle_node(sim_of(m), handle);
    if (!n) return -dos_err_invalid_handle;
    *date = n->date;
    *time = n->time;
    return 0;
}

int d_stamp_set(const Machine* m, int handle, uint16_t date, uint16_t time) {
    vfs::Node* n = vfs::handle_node(sim_of(m), handle);
    if (!n) return -dos_err_invalid_handle;
    n->date = date;
    n->time = time;
    return 0;
}

int d_attr_get(const Machine* m, const char* path) {
    vfs::Where w;
    int r = vfs::resolve(sim_of(m), path, &w);
    if (r) return r;
    // An empty name means the path resolved to a directory itself, such as the root. Its
    // attributes can be read here, but d_attr_set refuses it as not found.
    vfs::Node* n = w.name.empty() ? w.dir : vfs::child(w.dir, w.name);
    return n ? n->attr : -dos_err_file_not_found;
}

int d_attr_set(const Machine* m, const char* path, int attr) {
    vfs::Where w;
    int r = vfs::resolve(sim_of(m), path, &w);
    if (r) return r;
    vfs::Node* n = w.name.empty() ? nullptr : vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    // DOS keeps the directory and label bits; asking to change them is refused.
    if ((attr & (vfs::attr_directory | vfs::attr_volume)) !=
        (n->attr & (vfs::attr_directory | vfs::attr_volume)))
        return -dos_err_access_denied;
    // Bits above the low six are dropped: 0xE1 on a plain file is stored as 0x21.
    n->attr = attr & 0x3F;
    return 0;
}

void dirs_reset(Sim& s) {
    for (std::string& d : s.dir_slots) d.clear();
    for (std::vector<std::string>& l : s.dir_listed) l.clear();
}

int dirs_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    return vfs::configure_entry(s, key, value, true, why, n);
}

}  // namespace

// The entries are matched by position, so their order must follow DirOps.
extern const DirOps dirs_ops = {
    d_stamp_get,   d_stamp_set,  d_attr_get, d_attr_set,  d_dir_open, d_dir_list,
    d_dir_listed, d_dir_lookup, d_dir_info, d_dir_close, nullptr,    nullptr,
};
extern const SimArea dirs_area = {"dir", dirs_reset, dirs_configure};

}  // namespace pc::sim
