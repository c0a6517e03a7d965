// The fault-injecting shim: its parent's files and dirs operations, each
// first counted and checked against the armed faults.
#include "platform/faults.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/forward.h"

namespace pc::faults {

namespace {

const char* const names[op_count] = {
    "files.open",      "files.create",    "files.read",      "files.write",
    "files.seek",      "files.length",    "files.close",     "dirs.dir_open",
    "dirs.dir_list",   "dirs.dir_lookup", "dirs.dir_info",   "dirs.stamp_get",
    "dirs.stamp_set",
};

struct Short {
    long nth;
    long long keep;
};

struct After {
    Op op;
    long nth;
    std::function<void(const Machine* m, int handle)> action;  // m: the shim
};

// The shim's parent is shim.parent; each operation reaches it through the
// machine it was called on.
Machine shim;
FileOps shim_files;
DirOps shim_dirs;

std::vector<Fault> armed;
std::vector<Short> shorts;
std::vector<After> afters;
long counts[op_count];
long fired_count = 0;

int index(Op op) {
    return static_cast<int>(op);
}

// Counts a call of op: the error it must answer (positive), or 0.
int due(Op op, long* k) {
    *k = ++counts[index(op)];
    for (const Fault& f : armed)
        if (f.op == op && *k >= f.nth && (f.times == 0 || *k < f.nth + f.times)) {
            ++fired_count;
            return f.error;
        }
    return 0;
}

void done(const Machine* m, Op op, long k, int handle) {
    // An action may arm another; walk by index over the actions armed now.
    size_t n = afters.size();
    for (size_t i = 0; i < n; ++i)
        if (afters[i].op == op && afters[i].nth == k) {
            std::function<void(const Machine*, int)> action = afters[i].action;
            action(m, handle);
        }
}

// A call of op passed to the parent by call, unless an armed fault answers
// it; the actions armed for the call run after it, given the handle it
// concerns (for a call that makes a handle, the one made, or -1).
template <class Call>
auto passed_on(const Machine* m, Op op, int handle, bool makes_handle, Call call) {
    using Result = decltype(call(m->parent));
    long k;
    if (int e = due(op, &k)) return done(m, op, k, makes_handle ? -1 : handle), Result(-e);
    Result r = call(m->parent);
    done(m, op, k, makes_handle ? (r >= 0 ? static_cast<int>(r) : -1) : handle);
    return r;
}

int x_open(const Machine* m, const char* path, int access) {
    return passed_on(m, Op::open, -1, true,
                     [&](const Machine* p) { return p->files->open(p, path, access); });
}

int x_create(const Machine* m, const char* path) {
    return passed_on(m, Op::create, -1, true,
                     [&](const Machine* p) { return p->files->create(p, path); });
}

int x_close(const Machine* m, int handle) {
    long k;
    int e = due(Op::close, &k);
    // A close that fails still lets the handle go, as DOS does for a handle
    // whose buffers could not be written: the file keeps what reached it.
    int r = m->parent->files->close(m->parent, handle);
    done(m, Op::close, k, handle);
    return e ? -e : r;
}

long long x_read(const Machine* m, int handle, void* buf, long long n) {
    return passed_on(m, Op::read, handle, false,
                     [&](const Machine* p) { return p->files->read(p, handle, buf, n); });
}

long long x_write(const Machine* m, int handle, const void* buf, long long n) {
    long k;
    if (int e = due(Op::write, &k)) return done(m, Op::write, k, handle), -e;
    for (const Short& s : shorts)
        if (s.nth == k && s.keep < n) {
            ++fired_count;
            n = s.keep;
            break;
        }
    long long r = n > 0 ? m->parent->files->write(m->parent, handle, buf, n) : 0;
    done(m, Op::write, k, handle);
    return r;
}

long long x_seek(const Machine* m, int handle, long long offset, int whence) {
    return passed_on(m, Op::seek, handle, false,
                     [&](const Machine* p) { return p->files->seek(p, handle, offset, whence); });
}

long long x_length(const Machine* m, int handle) {
    return passed_on(m, Op::length, handle, false,
                     [&](const Machine* p) { return p->files->length(p, handle); });
}

// The directory slots beneath the platform's search: a failing dir_open,
// dir_list or dir_lookup fails the search that asked, a failing dir_info
// the find that stood on that entry.
int x_dir_open(const Machine* m, int slot, const char* dir, bool* root) {
    return passed_on(m, Op::dir_open, -1, false,
                     [&](const Machine* p) { return p->dirs->dir_open(p, slot, dir, root); });
}

int x_dir_list(const Machine* m, int slot, std::vector<DirName>* out) {
    return passed_on(m, Op::dir_list, -1, false,
                     [&](const Machine* p) { return p->dirs->dir_list(p, slot, out); });
}

int x_dir_lookup(const Machine* m, int slot, const char* name, DirName* out) {
    return passed_on(m, Op::dir_lookup, -1, false,
                     [&](const Machine* p) { return p->dirs->dir_lookup(p, slot, name, out); });
}

int x_dir_info(const Machine* m, int slot, const std::string& key, DirEntryInfo* out) {
    return passed_on(m, Op::dir_info, -1, false,
                     [&](const Machine* p) { return p->dirs->dir_info(p, slot, key, out); });
}

int x_stamp_get(const Machine* m, int handle, uint16_t* date, uint16_t* time) {
    return passed_on(m, Op::stamp_get, handle, false,
                     [&](const Machine* p) { return p->dirs->stamp_get(p, handle, date, time); });
}

int x_stamp_set(const Machine* m, int handle, uint16_t date, uint16_t time) {
    return passed_on(m, Op::stamp_set, handle, false,
                     [&](const Machine* p) { return p->dirs->stamp_set(p, handle, date, time); });
}

// Every call passed on to the parent, but those that faults reach.
void tables_build(const Machine* parent) {
    shim_files = files_forward;
    shim_files.open = x_open;
    shim_files.create = x_create;
    shim_files.close = x_close;
    shim_files.read = x_read;
    shim_files.write = x_write;
    shim_files.seek = x_seek;
    shim_files.length = x_length;
    shim_dirs = dirs_forward;
    shim_dirs.dir_open = x_dir_open;
    shim_dirs.dir_list = x_dir_list;
    shim_dirs.dir_lookup = x_dir_lookup;
    shim_dirs.dir_info = x_dir_info;
    shim_dirs.stamp_get = x_stamp_get;
    shim_dirs.stamp_set = x_stamp_set;
    // Files are stamped through the shim's own open and stamp calls, so
    // that their faults reach the walk.
    shim_dirs.dir_stamp = nullptr;
    machine_wrap(&shim, parent, "faults");
    shim.files = &shim_files;
    shim.dirs = &shim_dirs;
}

bool parse_long(const char* s, long* out) {
    char* end;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end) return false;
    *out = v;
    return true;
}

// One "op=nth:what" entry.
bool configure_one(const std::string& entry, std::string* why) {
    size_t eq = entry.find('='), colon = entry.find(':', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || colon == std::string::npos) {
        *why = "expected op=n:what in \"" + entry + "\"";
        return false;
    }
    Op op;
    std::string name = entry.substr(0, eq);
    if (!op_from_name(name.c_str(), &op)) {
        *why = "unknown operation \"" + name + "\"";
        return false;
    }
    long nth;
    if (!parse_long(entry.substr(eq + 1, colon - eq - 1).c_str(), &nth) || nth < 1) {
        *why = "bad call number in \"" + entry + "\"";
        return false;
    }
    std::string what = entry.substr(colon + 1);
    size_t weq = what.find('=');
    std::string kind = weq == std::string::npos ? "" : what.substr(0, weq);
    std::string arg = weq == std::string::npos ? what : what.substr(weq + 1);
    long v;
    if (kind == "short" && op == Op::write && parse_long(arg.c_str(), &v) && v >= 0) {
        short_write(nth, v);
    } else if (kind == "shrink" && op == Op::read && parse_long(arg.c_str(), &v) && v >= 0) {
        shrink_after_read(nth, v);
    } else if (kind == "remove" && !arg.empty()) {
        remove_after(op, nth, arg);
    } else if (kind.empty()) {
        size_t star = arg.find('*');
        long error, times = 1;
        if (!parse_long(arg.substr(0, star).c_str(), &error) || error < 1 || error > 255 ||
            (star != std::string::npos &&
             (!parse_long(arg.substr(star + 1).c_str(), &times) || times < 0))) {
            *why = "bad error in \"" + entry + "\"";
            return false;
        }
        arm({op, nth, static_cast<int>(error), static_cast<int>(times)});
    } else {
        *why = "bad fault \"" + what + "\" for " + name;
        return false;
    }
    return true;
}

}  // namespace

const char* op_name(Op op) {
    return names[index(op)];
}

bool op_from_name(const char* name, Op* op) {
    for (int i = 0; i < op_count; ++i)
        if (std::strcmp(names[i], name) == 0) {
            *op = static_cast<Op>(i);
            return true;
        }
    return false;
}

const Machine* machine_over(const Machine* parent) {
    if (parent != shim.parent) tables_build(parent);
    return &shim;
}

void clear() {
    armed.clear();
    shorts.clear();
    afters.clear();
    for (long& c : counts) c = 0;
    fired_count = 0;
}

void arm(const Fault& f) {
    armed.push_back(f);
}

void short_write(long nth, long long keep) {
    shorts.push_back({nth, keep});
}

void after(Op op, long nth, std::function<void(int handle)> action) {
    afters.push_back({op, nth, [action = std::move(action)](const Machine*, int h) { action(h); }});
}

void shrink_after_read(long nth, long long size) {
    afters.push_back({Op::read, nth, [size](const Machine* m, int handle) {
                          const Machine* p = m->parent;
                          const FileOps* f = p->files;
                          if (handle >= 0 && f->truncate && f->length(p, handle) > size)
                              f->truncate(p, handle, size);
                      }});
}

void remove_after(Op op, long nth, const std::string& path) {
    afters.push_back({op, nth, [path](const Machine* m, int) {
                          const Machine* p = m->parent;
                          if (p->files->remove) p->files->remove(p, path.c_str());
                      }});
}

long calls(Op op) {
    return counts[index(op)];
}

long fired() {
    return fired_count;
}

int configure(const char* value, char* why, int n) {
    clear();
    std::string v = value ? value : "";
    size_t i = 0;
    while (i <= v.size()) {
        size_t end = v.find(';', i);
        if (end == std::string::npos) end = v.size();
        std::string entry = v.substr(i, end - i);
        while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
        while (!entry.empty() && entry.back() == ' ') entry.pop_back();
        std::string reason;
        if (!entry.empty() && !configure_one(entry, &reason)) {
            std::snprintf(why, static_cast<size_t>(n), "%s", reason.c_str());
            clear();
            return -1;
        }
        i = end + 1;
    }
    return 0;
}

}  // namespace pc::faults
