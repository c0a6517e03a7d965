// Files of the simulated machine: DOS handles over the in-memory disks, and
// the machine description keys "file.<path>" (read by files_describe.cpp).
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dirs.h"
#include "platform/sim/sim.h"
#include "platform/sim/vfs.h"

namespace pc::sim {

namespace {

struct Open {
    vfs::Node* node = nullptr;
    int access = 0;
    long long pos = 0;
};

constexpr int first_handle = 5;
constexpr int max_handles = 20;
Open handles[max_handles];

Open* get(int h) {
    if (h < first_handle || h >= first_handle + max_handles) return nullptr;
    Open* o = &handles[h - first_handle];
    return o->node ? o : nullptr;
}

int take(vfs::Node* n, int access) {
    for (int i = 0; i < max_handles; ++i)
        if (!handles[i].node) {
            handles[i] = Open{n, access, 0};
            return first_handle + i;
        }
    return -dos_err_too_many_open;
}

int f_open(const Machine*, const char* path, int access) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    if (w.name.empty()) return -dos_err_access_denied;
    vfs::Node* n = vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    if (n->attr & (vfs::attr_directory | vfs::attr_volume)) return -dos_err_access_denied;
    if (access != open_read && (n->attr & vfs::attr_readonly)) return -dos_err_access_denied;
    return take(n, access & 3);
}

int f_create(const Machine*, const char* path) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    vfs::Node* n = vfs::child(w.dir, w.name);
    if (n && (n->attr & (vfs::attr_directory | vfs::attr_volume | vfs::attr_readonly)))
        return -dos_err_access_denied;
    if (!n) {
        r = vfs::create(path, vfs::attr_archive, &n);
        if (r) return r == -dos_err_invalid_data ? -dos_err_path_not_found : -dos_err_access_denied;
    }
    n->data.clear();
    n->attr |= vfs::attr_archive;
    vfs::stamp_now(&n->date, &n->time);
    return take(n, open_readwrite);
}

int f_close(const Machine*, int h) {
    Open* o = get(h);
    if (!o) return -dos_err_invalid_handle;
    *o = Open{};
    return 0;
}

long long f_read(const Machine*, int h, void* buf, long long n) {
    Open* o = get(h);
    if (!o || o->access == open_write) return -dos_err_access_denied;
    const std::string& d = o->node->data;
    char* out = static_cast<char*>(buf);
    long long size = static_cast<long long>(d.size());
    if (n <= 0 || o->pos >= size) return 0;
    long long got = n < size - o->pos ? n : size - o->pos;
    std::memcpy(out, d.data() + o->pos, static_cast<size_t>(got));
    o->pos += got;
    return got;
}

long long f_write(const Machine*, int h, const void* buf, long long n) {
    Open* o = get(h);
    if (!o || o->access == open_read) return -dos_err_access_denied;
    std::string& d = o->node->data;
    if (o->pos > static_cast<long long>(d.size())) d.resize(static_cast<size_t>(o->pos), '\0');
    d.replace(static_cast<size_t>(o->pos), static_cast<size_t>(n), static_cast<const char*>(buf),
              static_cast<size_t>(n));
    o->pos += n;
    o->node->attr |= vfs::attr_archive;
    vfs::stamp_now(&o->node->date, &o->node->time);
    return n;
}

long long f_seek(const Machine*, int h, long long off, int whence) {
    Open* o = get(h);
    if (!o) return -dos_err_invalid_handle;
    long long base = whence == 0   ? 0
                     : whence == 1 ? o->pos
                                   : static_cast<long long>(o->node->data.size());
    if (whence < 0 || whence > 2 || base + off < 0) return -dos_err_function;
    o->pos = base + off;
    return o->pos;
}

long long f_length(const Machine*, int h) {
    Open* o = get(h);
    return o ? static_cast<long long>(o->node->data.size()) : -dos_err_invalid_handle;
}

int f_own_exe_path(const Machine*, char* out, int n) {
    if (!out || n < 16) return -dos_err_function;
    std::snprintf(out, static_cast<size_t>(n), "C:\\PROGRAM.EXE");
    return 0;
}

int f_remove(const Machine*, const char* path) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    vfs::Node* n = w.name.empty() ? nullptr : vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    if ((n->is_dir() && !n->children.empty()) || (n->attr & vfs::attr_readonly))
        return -dos_err_access_denied;
    for (const Open& o : handles)
        if (o.node == n) return -dos_err_access_denied;  // handles hold the node itself
    return vfs::remove(path) == 0 ? 0 : -dos_err_file_not_found;
}

int f_truncate(const Machine*, int h, long long size) {
    Open* o = get(h);
    if (!o) return -dos_err_invalid_handle;
    if (size < 0) return -dos_err_access_denied;
    o->node->data.resize(static_cast<size_t>(size));
    return 0;
}

void files_reset() {
    for (Open& o : handles) o = Open{};
    vfs::reset();
}

}  // namespace

static int files_configure(const char* key, const char* value, char* why, int n) {
    return vfs::configure_entry(key, value, false, why, n);
}

extern const FileOps files_ops = {
    f_open, f_create, f_close, f_read, f_write, f_seek, f_length, f_own_exe_path, nullptr, f_remove,
    f_truncate,
};
extern const SimArea files_area = {
    "file", [](Sim&) { files_reset(); },
    [](Sim&, const char* key, const char* value, char* why, int n) {
        return files_configure(key, value, why, n);
    },
    true};

}  // namespace pc::sim

namespace pc::sim::vfs {

Node* handle_node(int handle) {
    Open* o = get(handle);
    return o ? o->node : nullptr;
}

}  // namespace pc::sim::vfs
