// Files of the simulated machine: DOS handles over the in-memory disks, and
// the machine description keys "file.<path>" (read by files_describe.cpp).
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dirs.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"
#include "platform/sim/vfs.h"

namespace pc::sim {

namespace {

using Open = OpenFile;

// Handles count up from sim_first_handle, so the table index is h minus that base. A slot is open
// exactly while its node is set, and a number out of range or an empty slot gives nullptr, which
// each caller turns into its own DOS error.
Open* get(Sim& s, int h) {
    if (h < sim_first_handle || h >= sim_first_handle + sim_max_handles) return nullptr;
    Open* o = &s.files[h - sim_first_handle];
    return o->node ? o : nullptr;
}
Open* get(const Machine* m, int h) {
    return get(sim_of(m), h);
}

// Takes the lowest free slot of this machine's own table and answers its handle number, or a
// negative DOS error when the table is full. The handle starts at position 0.
int take(const Machine* m, vfs::Node* n, int access) {
    Open* handles = sim_of(m).files;
    for (int i = 0; i < sim_max_handles; ++i)
        if (!handles[i].node) {
            handles[i] = Open{n, access, 0};
            return sim_first_handle + i;
        }
    return -dos_err_too_many_open;
}

// vfs::resolve splits the path into a directory node and a last name. An empty last name leaves
// nothing to open, so it is refused before the lookup.
int f_open(const Machine* m, const char* path, int access) {
    vfs::Where w;
    int r = vfs::resolve(sim_of(m), path, &w);
    if (r) return r;
    if (w.name.empty()) return -dos_err_access_denied;
    vfs::Node* n = vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    if (n->attr & (vfs::attr_directory | vfs::attr_volume)) return -dos_err_access_denied;
    if (access != open_read && (n->attr & vfs::attr_readonly)) return -dos_err_access_denied;
    return take(m, n, access & 3);
}

// Creates the file or empties an existing one, then opens it for reading and writing. An existing
// node is kept and only its data cleared, so another handle open on it sees the empty file at
// once.
int f_create(const Machine* m, const char* path) {
    Sim& s = sim_of(m);
    vfs::Where w;
    int r = vfs::resolve(s, path, &w);
    if (r) return r;
    vfs::Node* n = vfs::child(w.dir, w.name);
    if (n && (n->attr & (vfs::attr_directory | vfs::attr_volume | vfs::attr_readonly)))
        return -dos_err_access_denied;
    if (!n) {
        r = vfs::create(s, path, vfs::attr_archive, &n);
        // Only two errors leave here: invalid data from vfs::create becomes path not found, and
        // anything else becomes access denied.
        if (r) return r == -dos_err_invalid_data ? -dos_err_path_not_found : -dos_err_access_denied;
    }
    n->data.clear();
    n->attr |= vfs::attr_archive;
    vfs::stamp_now(s, &n->date, &n->time);
    return take(m, n, open_readwrite);
}

int f_close(const Machine* m, int h) {
    Open* o = get(m, h);
    if (!o) return -dos_err_invalid_handle;
    *o = Open{};
    return 0;
}

long long f_read(const Machine* m, int h, void* buf, long long n) {
    Open* o = get(m, h);
    if (!o || o->access == open_write) return -dos_err_access_denied;
    const std::string& d = o->node->data;
    char* out = static_cast<char*>(buf);
    long long size = static_cast<long long>(d.size());
    // The position may lie past the end after a seek or after the file shrank. That reads as end
    // of file, and the check also keeps size - pos below positive.
    if (n <= 0 || o->pos >= size) return 0;
    // With 10 bytes of data, position 8 and n = 5, size - pos is 2, so 2 bytes are copied and the
    // position becomes 10.
    long long got = n < size - o->pos ? n : size - o->pos;
    std::memcpy(out, d.data() + o->pos, static_cast<size_t>(got));
    o->pos += got;
    return got;
}

long long f_write(const Machine* m, int h, const void* buf, long long n) {
    Open* o = get(m, h);
    if (!o || o->access == open_read) return -dos_err_access_denied;
    std::string& d = o->node->data;
    // A write after a seek past the end first fills the gap with zero bytes: 3 bytes of data and
    // position 5 grow to 5, and writing 2 more makes 7. Without this, replace would throw, as its
    // start must not exceed the size.
    if (o->pos > static_cast<long long>(d.size())) d.resize(static_cast<size_t>(o->pos), '\0');
    // replace overwrites what is there and lengthens the string for the rest: 4 bytes written at
    // position 4 of 6 replace the last 2 and leave 8.
    d.replace(static_cast<size_t>(o->pos), static_cast<size_t>(n), static_cast<const char*>(buf),
              static_cast<size_t>(n));
    o->pos += n;
    o->node->attr |= vfs::attr_archive;
    vfs::stamp_now(sim_of(m), &o->node->date, &o->node->time);
    return n;
}

long long f_seek(const Machine* m, int h, long long off, int whence) {
    Open* o = get(m, h);
    if (!o) return -dos_err_invalid_handle;
    long long base = whence == 0   ? 0
                     : whence == 1 ? o->pos
                                   : static_cast<long long>(o->node->data.size());
    // A whence outside 0 to 2 took the file size as base above, but is refused here before the
    // position changes. Going past the end is allowed: only f_write grows the data.
    if (whence < 0 || whence > 2 || base + off < 0) return -dos_err_function;
    o->pos = base + off;
    return o->pos;
}

long long f_length(const Machine* m, int h) {
    Open* o = get(m, h);
    return o ? static_cast<long long>(o->node->data.size()) : -dos_err_invalid_handle;
}

int f_own_exe_path(const Machine*, char* out, int n) {
    // The path takes 15 bytes with its terminator, so this limit keeps snprintf from cutting it
    // short.
    if (!out || n < 16) return -dos_err_function;
    std::snprintf(out, static_cast<size_t>(n), "C:\\PROGRAM.EXE");
    return 0;
}

int f_remove(const Machine* m, const char* path) {
    Sim& s = sim_of(m);
    vfs::Where w;
    int r = vfs::resolve(s, path, &w);
    if (r) return r;
    vfs::Node* n = w.name.empty() ? nullptr : vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    // A directory passes only when it has no children, so a removal never takes a subtree with it.
    if ((n->is_dir() && !n->children.empty()) || (n->attr & vfs::attr_readonly))
        return -dos_err_access_denied;
    for (const Open& o : s.files)
        if (o.node == n) return -dos_err_access_denied;  // handles hold the node itself
    return vfs::remove(s, path) == 0 ? 0 : -dos_err_file_not_found;
}

int f_truncate(const Machine* m, int h, long long size) {
    Open* o = get(m, h);
    if (!o) return -dos_err_invalid_handle;
    if (size < 0) return -dos_err_access_denied;
    // Shrinks the data or extends it with zero bytes. No handle's position moves, which is why
    // f_read and f_write both cope with one past the end.
    o->node->data.resize(static_cast<size_t>(size));
    return 0;
}

void files_reset(Sim& s) {
    // The slots hold bare node pointers, so they are emptied together with the tree they point
    // into.
    for (Open& o : s.files) o = Open{};
    vfs::reset(s);
}

int files_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    return vfs::configure_entry(s, key, value, false, why, n);
}

}  // namespace

// The entries are positional and must follow the field order of FileOps. The extern gives these
// constants external linkage, which machine.cpp needs to put them in its tables.
extern const FileOps files_ops = {
    f_open, f_create, f_close, f_read, f_write, f_seek, f_length, f_own_exe_path, nullptr, f_remove,
    f_truncate,
};
extern const SimArea files_area = {"file", files_reset, files_configure};

}  // namespace pc::sim

namespace pc::sim::vfs {

// The node still belongs to the file system; the caller only borrows it. A handle that is not open
// gives nullptr.
Node* handle_node(Sim& s, int handle) {
    Open* o = get(s, handle);
    return o ? o->node : nullptr;
}

}  // namespace pc::sim::vfs
