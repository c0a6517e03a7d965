// The simulated machine's drives and directory trees.
#include "platform/sim/vfs.h"

#include <cctype>
#include <cstring>

#include "platform/clock.h"
#include "platform/dirs_stamp.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim::vfs {

// The current drive and the current directories are the drive services'
// own (Sim::drive_fs, path_walk.h), so that what DOS 47h reports and what a
// relative path means are one and the same.

static std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Setting a present drive present again keeps its tree. Making it absent frees the whole tree, so
// Node pointers into it must not be used afterwards. Numbers outside 0..25 are ignored.
void drive_set_present(Sim& s, int drive, bool present) {
    if (drive < 0 || drive >= 26) return;
    VfsDrive& d = s.vfs.drives[drive];
    if (present && !d.present) {
        d.root = std::make_unique<Node>();
        d.root->attr = attr_directory;
    }
    if (!present) d.root.reset();
    d.present = present;
}

// A program run from a machine description is powered on once more when the
// machine is first used; the disks the description set survive that.
void note_described(Sim& s) {
    s.vfs.described = true;
}

// Only the trees are rebuilt here, with drive 2 (C) as the one present; the current drive and
// directories in drive_fs are not touched.
void reset(Sim& s) {
    if (s.vfs.described && s.passthrough) return;
    for (VfsDrive& d : s.vfs.drives) d = VfsDrive{};
    drive_set_present(s, 2, true);
}

bool drive_exists(Sim& s, int drive) {
    return drive >= 0 && drive < 26 && s.vfs.drives[drive].present;
}
Node* drive_root(Sim& s, int drive) {
    return drive_exists(s, drive) ? s.vfs.drives[drive].root.get() : nullptr;
}
// The node of a directory named by its names from the root, or nullptr.
static Node* node_at(Sim& s, int drive, const DirParts& dir) {
    // An empty list answers the root itself, and an absent drive answers nullptr, since child
    // accepts a null directory. A file anywhere in the list, the last name included, also gives
    // nullptr.
    Node* n = drive_root(s, drive);
    for (const std::string& part : dir) {
        n = child(n, part);
        if (!n || !n->is_dir()) return nullptr;
    }
    return n;
}

// Returned by reference, so a change of drive or directory made by the path rules lands in the
// record itself.
static DriveDirs& path_dirs(const Machine* m) {
    return sim_of(m).drive_fs;
}

static int path_drive_check(const Machine* m, int drive) {
    return drive_exists(sim_of(m), drive) ? 0 : -dos_err_invalid_drive;
}

// Separate errors tell a missing directory from a missing last name. On success *found receives
// the stored upper-case spelling, not the one asked for.
static int path_lookup(const Machine* m, int drive, const DirParts& dir, const std::string& name,
                       std::string* found) {
    Node* d = node_at(sim_of(m), drive, dir);
    if (!d) return -dos_err_path_not_found;
    Node* c = child(d, name);
    if (!c) return -dos_err_file_not_found;
    *found = c->name;
    return 0;
}

static int path_dos_text(const Machine* m, int drive, const DirParts& dir, std::string* dos) {
    if (!node_at(sim_of(m), drive, dir)) return -dos_err_path_not_found;
    dos->clear();
    // No drive, no leading backslash: {"DOS", "SUB"} becomes DOS\SUB, and the root becomes an
    // empty string.
    for (const std::string& part : dir) *dos += (dos->empty() ? "" : "\\") + part;
    return 0;
}

extern const PathSlots sim_paths = {path_dirs, path_drive_check, path_lookup, path_dos_text};

int current_drive(Sim& s) {
    return s.drive_fs.current;
}

int select_drive(Sim& s, int drive) {
    return drive_dirs_select(&s.machine, sim_paths, drive);
}

Node* child(Node* dir, const std::string& name) {
    if (!dir) return nullptr;
    // Only the wanted name is converted, which relies on stored names being upper case already, as
    // create makes them.
    std::string u = upper(name);
    for (auto& c : dir->children)
        if (c->name == u) return c.get();
    return nullptr;
}

// Splits at the first dot. "A." fails for its empty extension and ".TXT" for its empty base.
// "A.B.C" passes the length test with an extension of 3, but its second dot is not an allowed
// character.
bool valid_name(const std::string& name) {
    size_t dot = name.find('.');
    size_t base = dot == std::string::npos ? name.size() : dot;
    size_t ext = dot == std::string::npos ? 0 : name.size() - dot - 1;
    if (base < 1 || base > 8 || ext > 3 || (dot != std::string::npos && ext == 0)) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (i == dot) continue;
        if (!std::isalnum(c) && !std::strchr("!#$%&'()-@^_`{}~", c)) return false;
    }
    return true;
}

// A missing last component is not an error: its name is returned with the directory that would
// hold it, and lookup then finds no child.
int resolve(Sim& s, const char* path, Where* w) {
    PathWalk walk;
    int r = path_walk(&s.machine, sim_paths, path, &walk);
    if (r) return r;
    w->drive = walk.drive;
    if (!walk.missing.empty()) {
        w->name = upper(walk.missing);
    } else if (!walk.found.empty()) {
        w->name = walk.found.back();
        // The last name comes off before node_at runs, because node_at refuses a path that ends in
        // a file.
        walk.found.pop_back();
    } else {
        w->name.clear();
    }
    w->dir = node_at(s, walk.drive, walk.found);
    return w->dir ? 0 : -dos_err_path_not_found;
}

Node* lookup(Sim& s, const char* path) {
    Where w;
    // Every resolve error becomes nullptr here; callers that need the reason must call resolve.
    if (resolve(s, path, &w) != 0) return nullptr;
    return w.name.empty() ? w.dir : child(w.dir, w.name);
}

int change_dir(Sim& s, const char* path) {
    return drive_dirs_chdir(&s.machine, sim_paths, path);
}

void stamp_now(Sim& s, uint16_t* date, uint16_t* time) {
    // The record's clock itself, not the machine in use: this runs while a
    // machine description is being loaded, before any machine is in use.
    long long ms = s.clock.now_ms;
    // Division truncates toward zero, so a negative remainder takes one more day off. For ms = -1
    // the day is -1 and tod is 86399999, that is 23:59:59 of the day before 1970.
    long long day = ms / 86400000 - (ms % 86400000 < 0);
    long long tod = ms - day * 86400000;
    int y, m, d;
    civil_from_days(day, &y, &m, &d);
    int secs = static_cast<int>(tod / 1000);
    stamp_pack_nearest({y, m, d, secs / 3600, secs / 60 % 60, secs % 60}, date, time);
}

// An existing entry of the same kind is answered as it is, its attributes and stamp unchanged.
int create(Sim& s, const char* path, int attr, Node** out) {
    int drive;
    DirParts parts;
    size_t typed_from;
    const char* p = path ? path : "";
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':')
        drive_set_present(s, std::toupper(static_cast<unsigned char>(p[0])) - 'A', true);
    int r = path_names(&s.machine, sim_paths, path, &drive, &parts, &typed_from);
    if (r) return r;
    for (std::string& part : parts) part = upper(part);
    if (parts.empty()) return -dos_err_access_denied;
    // All names are checked before any node is made, so a bad one leaves no half-built path
    // behind.
    for (const std::string& part : parts)
        if (!valid_name(part)) return -dos_err_invalid_data;
    Node* dir = s.vfs.drives[drive].root.get();
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        Node* c = child(dir, parts[i]);
        if (c) {
            // The errors in this loop also come before anything is added: once one part is
            // missing, the new directory is empty and every later part is new too.
            if (!last && !c->is_dir()) return -dos_err_path_not_found;
            if (last && c->is_dir() != ((attr & attr_directory) != 0)) return -dos_err_access_denied;
            dir = c;
            continue;
        }
        auto n = std::make_unique<Node>();
        n->name = parts[i];
        n->attr = last ? attr : attr_directory;
        n->parent = dir;
        stamp_now(s, &n->date, &n->time);
        dir->children.push_back(std::move(n));
        // Nodes are held by unique_ptr, so this address stays valid when the children vector
        // grows.
        dir = dir->children.back().get();
    }
    *out = dir;
    return 0;
}

int remove(Sim& s, const char* path) {
    Node* n = lookup(s, path);
    // A root has no parent and cannot be removed.
    if (!n || !n->parent) return -dos_err_file_not_found;
    auto& siblings = n->parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == n) {
            // Destroys the node with its whole subtree and invalidates the iterator, so the loop
            // must end here.
            siblings.erase(it);
            return 0;
        }
    return -dos_err_file_not_found;
}

// Climbs the parent links, putting each name in front: PRINT.COM, then \DOS\PRINT.COM. The drive
// letter comes from comparing the topmost node with each root, and C stands in when none matches.
// n must not be null.
std::string path_of(Sim& s, const Node* n) {
    std::string p;
    const Node* top = n;
    for (; top->parent; top = top->parent) p = "\\" + top->name + p;
    int drive = 0;
    for (; drive < 26; ++drive)
        if (s.vfs.drives[drive].root.get() == top) break;
    return std::string(1, static_cast<char>('A' + (drive < 26 ? drive : 2))) + ":" +
           (p.empty() ? "\\" : p);
}

// The first machine's disks.
bool drive_exists(int drive) {
    return drive_exists(first(), drive);
}
void drive_set_present(int drive, bool present) {
    drive_set_present(first(), drive, present);
}
Node* drive_root(int drive) {
    return drive_root(first(), drive);
}
int change_dir(const char* path) {
    return change_dir(first(), path);
}
int resolve(const char* path, Where* w) {
    return resolve(first(), path, w);
}
Node* lookup(const char* path) {
    return lookup(first(), path);
}
int create(const char* path, int attr, Node** out) {
    return create(first(), path, attr, out);
}
int remove(const char* path) {
    return remove(first(), path);
}
// A node from another record's trees matches none of these roots and is reported on C.
std::string path_of(const Node* n) {
    return path_of(first(), n);
}
// The stamp follows the first machine's virtual clock.
void stamp_now(uint16_t* date, uint16_t* time) {
    stamp_now(first(), date, time);
}
Node* handle_node(int handle) {
    return handle_node(first(), handle);
}

}  // namespace pc::sim::vfs
