// Files of the simulated machine: DOS handles over the in-memory disks, and
// the machine description keys "file.<path>".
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
    bool text = false;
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

int take(vfs::Node* n, int access, bool text) {
    for (int i = 0; i < max_handles; ++i)
        if (!handles[i].node) {
            handles[i] = Open{n, access, text, 0};
            return first_handle + i;
        }
    return -dos_err_too_many_open;
}

int f_open(const char* path, int access, int text) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    if (w.name.empty()) return -dos_err_access_denied;
    vfs::Node* n = vfs::child(w.dir, w.name);
    if (!n) return -dos_err_file_not_found;
    if (n->attr & (vfs::attr_directory | vfs::attr_volume)) return -dos_err_access_denied;
    if (access != open_read && (n->attr & vfs::attr_readonly)) return -dos_err_access_denied;
    return take(n, access & 3, text != 0);
}

int f_create(const char* path) {
    vfs::Where w;
    int r = vfs::resolve(path, &w);
    if (r) return r;
    vfs::Node* n = vfs::child(w.dir, w.name);
    if (n && (n->attr & (vfs::attr_directory | vfs::attr_volume | vfs::attr_readonly)))
        return -dos_err_access_denied;
    if (!n) {
        r = vfs::create(path, vfs::attr_archive, &n);
        if (r) return r == -13 ? -dos_err_path_not_found : -dos_err_access_denied;
    }
    n->data.clear();
    n->attr |= vfs::attr_archive;
    vfs::stamp_now(&n->date, &n->time);
    return take(n, open_readwrite, false);
}

int f_close(int h) {
    Open* o = get(h);
    if (!o) return -dos_err_invalid_handle;
    *o = Open{};
    return 0;
}

long long f_read(int h, void* buf, long long n) {
    Open* o = get(h);
    if (!o || o->access == open_write) return -dos_err_access_denied;
    const std::string& d = o->node->data;
    char* out = static_cast<char*>(buf);
    long long got = 0;
    while (got < n && o->pos < static_cast<long long>(d.size())) {
        char c = d[static_cast<size_t>(o->pos)];
        if (o->text) {
            if (c == 0x1A) break;  // Ctrl-Z ends text
            if (c == '\r' && o->pos + 1 < static_cast<long long>(d.size()) &&
                d[static_cast<size_t>(o->pos) + 1] == '\n') {
                ++o->pos;
                continue;
            }
        }
        out[got++] = c;
        ++o->pos;
    }
    return got;
}

long long f_write(int h, const void* buf, long long n) {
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

long long f_seek(int h, long long off, int whence) {
    Open* o = get(h);
    if (!o) return -dos_err_invalid_handle;
    long long base = whence == 0   ? 0
                     : whence == 1 ? o->pos
                                   : static_cast<long long>(o->node->data.size());
    if (whence < 0 || whence > 2 || base + off < 0) return -dos_err_function;
    o->pos = base + off;
    return o->pos;
}

long long f_length(int h) {
    Open* o = get(h);
    return o ? static_cast<long long>(o->node->data.size()) : -dos_err_invalid_handle;
}

int f_own_path(char* out, int n) {
    if (!out || n < 16) return -dos_err_function;
    std::snprintf(out, static_cast<size_t>(n), "C:\\PROGRAM.EXE");
    return 0;
}

void files_reset() {
    for (Open& o : handles) o = Open{};
    vfs::reset();
}

// "2024-05-01" and "13:45:10" into packed words.
bool parse_date(const char* v, uint16_t* date) {
    int y, m, d;
    if (std::sscanf(v, "%d-%d-%d", &y, &m, &d) != 3 || y < 1980 || y > 2107 || m < 1 || m > 12 ||
        d < 1 || d > 31)
        return false;
    *date = static_cast<uint16_t>(((y - 1980) << 9) | (m << 5) | d);
    return true;
}

bool parse_time(const char* v, uint16_t* time) {
    int h, mi, s = 0;
    if (std::sscanf(v, "%d:%d:%d", &h, &mi, &s) < 2 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59)
        return false;
    *time = static_cast<uint16_t>((h << 11) | (mi << 5) | (s / 2));
    return true;
}

}  // namespace

bool vfs::attr_letters(const char* v, int* attr) {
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
int vfs::configure_entry(const char* path, const char* value, bool dir, char* why, int n) {
    vfs::note_described();
    int attr = dir ? vfs::attr_directory : vfs::attr_archive;
    long long size = -1;
    long count = 0;
    uint16_t date = 0, time = 0;
    bool has_date = false, has_time = false, has_data = false;
    std::string data;
    std::string v = value;
    size_t i = 0;
    while (i < v.size()) {
        while (i < v.size() && v[i] == ' ') ++i;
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
            if (dir) attr |= vfs::attr_directory;
        } else if (ok && k == "size") {
            size = std::strtoll(val.c_str(), nullptr, 10);
            ok = size >= 0 && size <= 16 * 1024 * 1024;
        } else if (ok && k == "date") {
            ok = has_date = parse_date(val.c_str(), &date);
        } else if (ok && k == "time") {
            ok = has_time = parse_time(val.c_str(), &time);
        } else if (ok && k == "data") {
            data = unescape(val.c_str());
            has_data = true;
        } else if (ok && k == "count") {
            count = std::strtol(val.c_str(), nullptr, 10);
            ok = count > 0 && count <= 100000;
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
            if (std::strlen(num) > width) {
                std::snprintf(why, static_cast<size_t>(n), "too few '#' digits in %s", path);
                return -1;
            }
            name.replace(hash, width, num);
        }
        vfs::Node* node;
        int r = vfs::create(name.c_str(), attr, &node);
        if (r) {
            std::snprintf(why, static_cast<size_t>(n), "cannot create %s (%d)", name.c_str(), r);
            return -1;
        }
        node->attr = attr;
        if (has_data) node->data = data;
        if (size >= 0) node->data.resize(static_cast<size_t>(size), 'x');
        if (has_date) node->date = date;
        if (has_time) node->time = time;
    }
    return 1;
}

static int files_configure(const char* key, const char* value, char* why, int n) {
    return vfs::configure_entry(key, value, false, why, n);
}

extern const FileOps files_ops = {
    f_open, f_create, f_close, f_read, f_write, f_seek, f_length, f_own_path,
};
extern const SimArea files_area = {"file", files_reset, files_configure};

}  // namespace pc::sim

namespace pc::sim::vfs {

Node* handle_node(int handle) {
    Open* o = get(handle);
    return o ? o->node : nullptr;
}

}  // namespace pc::sim::vfs
