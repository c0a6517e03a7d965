// The simulated machine's drives and directory trees.
#include "platform/sim/vfs.h"

#include <cctype>
#include <cstring>

#include "platform/clock.h"
#include "platform/dirs_stamp.h"
#include "platform/files.h"
#include "platform/sim/drives_fs.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim::vfs {

// The current drive and the current directories are the drive services'
// own (drives_fs.h), so that what DOS 47h reports and what a relative path
// means are one and the same.

static std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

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
int current_drive(Sim& s) {
    return disks::fs::current(s);
}

int select_drive(Sim& s, int drive) {
    if (!drive_exists(s, drive)) return -dos_err_invalid_drive;
    disks::fs::select(s, drive);
    return 0;
}

const char* drive_cwd(Sim& s, int drive) {
    return drive_exists(s, drive) ? disks::fs::cwd(s, drive) : nullptr;
}

// The current directory exists whatever made it current: its directories
// are added to the tree when missing.
static void cwd_ensure(Sim& s, int drive) {
    Node* dir = s.vfs.drives[drive].root.get();
    std::string cwd = disks::fs::cwd(s, drive);
    size_t b = 0;
    while (dir && b < cwd.size()) {
        size_t e = cwd.find('\\', b);
        if (e == std::string::npos) e = cwd.size();
        std::string part = upper(cwd.substr(b, e - b));
        b = e + 1;
        if (part.empty()) continue;
        Node* c = child(dir, part);
        if (!c) {
            auto n = std::make_unique<Node>();
            n->name = part;
            n->attr = attr_directory;
            n->parent = dir;
            stamp_now(s, &n->date, &n->time);
            dir->children.push_back(std::move(n));
            c = dir->children.back().get();
        }
        dir = c->is_dir() ? c : nullptr;
    }
}

Node* child(Node* dir, const std::string& name) {
    if (!dir) return nullptr;
    std::string u = upper(name);
    for (auto& c : dir->children)
        if (c->name == u) return c.get();
    return nullptr;
}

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

// Splits a path into its drive and its components, the current directory
// first when the path is relative.
static int split(Sim& s, const char* path, int* drive, std::vector<std::string>* parts) {
    const char* p = path ? path : "";
    *drive = current_drive(s);
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        *drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        p += 2;
    }
    if (!drive_exists(s, *drive)) return -dos_err_invalid_drive;
    cwd_ensure(s, *drive);
    std::string all = (*p == '\\' || *p == '/') ? std::string(p)
                                                : disks::fs::cwd(s, *drive) + std::string("\\") + p;
    std::string part;
    for (size_t i = 0; i <= all.size(); ++i) {
        char c = i < all.size() ? all[i] : 0;
        if (c == '\\' || c == '/' || c == 0) {
            if (part == "..") {
                if (!parts->empty()) parts->pop_back();
            } else if (!part.empty() && part != ".") {
                parts->push_back(upper(part));
            }
            part.clear();
        } else {
            part += c;
        }
    }
    return 0;
}

int resolve(Sim& s, const char* path, Where* w) {
    int drive;
    std::vector<std::string> parts;
    int r = split(s, path, &drive, &parts);
    if (r) return r;
    Node* dir = s.vfs.drives[drive].root.get();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        dir = child(dir, parts[i]);
        if (!dir || !dir->is_dir()) return -dos_err_path_not_found;
    }
    w->drive = drive;
    w->dir = dir;
    w->name = parts.empty() ? "" : parts.back();
    return 0;
}

Node* lookup(Sim& s, const char* path) {
    Where w;
    if (resolve(s, path, &w) != 0) return nullptr;
    return w.name.empty() ? w.dir : child(w.dir, w.name);
}

int change_dir(Sim& s, const char* path) {
    int drive;
    std::vector<std::string> parts;
    int r = split(s, path, &drive, &parts);
    if (r) return r;
    Node* dir = s.vfs.drives[drive].root.get();
    std::string cwd;
    for (const std::string& part : parts) {
        dir = child(dir, part);
        if (!dir || !dir->is_dir()) return -dos_err_path_not_found;
        cwd += (cwd.empty() ? "" : "\\") + part;
    }
    std::string full = std::string(1, static_cast<char>('A' + drive)) + ":\\" + cwd;
    disks::fs::dir_add(s, full.c_str());
    return disks::fs::chdir(s, full.c_str()) == 0 ? 0 : -3;
}

void stamp_now(Sim& s, uint16_t* date, uint16_t* time) {
    // The record's clock itself, not the machine in use: this runs while a
    // machine description is being loaded, before any machine is in use.
    long long ms = s.clock.now_ms;
    long long day = ms / 86400000 - (ms % 86400000 < 0);
    long long tod = ms - day * 86400000;
    int y, m, d;
    civil_from_days(day, &y, &m, &d);
    int secs = static_cast<int>(tod / 1000);
    stamp_pack_nearest({y, m, d, secs / 3600, secs / 60 % 60, secs % 60}, date, time);
}

int create(Sim& s, const char* path, int attr, Node** out) {
    int drive;
    std::vector<std::string> parts;
    const char* p = path ? path : "";
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':')
        drive_set_present(s, std::toupper(static_cast<unsigned char>(p[0])) - 'A', true);
    int r = split(s, path, &drive, &parts);
    if (r) return r;
    if (parts.empty()) return -dos_err_access_denied;
    for (const std::string& part : parts)
        if (!valid_name(part)) return -dos_err_invalid_data;
    Node* dir = s.vfs.drives[drive].root.get();
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        Node* c = child(dir, parts[i]);
        if (c) {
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
        dir = dir->children.back().get();
    }
    *out = dir;
    return 0;
}

int remove(Sim& s, const char* path) {
    Node* n = lookup(s, path);
    if (!n || !n->parent) return -dos_err_file_not_found;
    auto& siblings = n->parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == n) {
            siblings.erase(it);
            return 0;
        }
    return -dos_err_file_not_found;
}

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
std::string path_of(const Node* n) {
    return path_of(first(), n);
}
void stamp_now(uint16_t* date, uint16_t* time) {
    stamp_now(first(), date, time);
}
Node* handle_node(int handle) {
    return handle_node(first(), handle);
}

}  // namespace pc::sim::vfs
