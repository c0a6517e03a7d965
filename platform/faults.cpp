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

// The position in this table is the value of Op: op_name indexes it and op_from_name casts the
// index back. The order must therefore follow Op's enumerators, or configure would arm a different
// operation from the one named.
const char* const names[op_count] = {
    "files.open",    "files.create",   "files.read",     "files.write",   "files.seek",
    "files.length",  "files.close",    "dirs.dir_open",  "dirs.dir_list", "dirs.dir_lookup",
    "dirs.dir_info", "dirs.stamp_get", "dirs.stamp_set",
};

int index(Op op) {
    return static_cast<int>(op);
}

// Takes s only when strtol consumes it to the end, so "" and "12x" fail and leave *out alone.
// Leading white space and a sign do pass, which is why callers check the range themselves.
bool parse_long(const char* s, long* out) {
    char* end;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end) return false;
    *out = v;
    return true;
}

}  // namespace

// The shim's operations: each finds its shim in the machine it is called
// on, and the parent in that machine's parent field.
struct ShimOps {
    // Relies on parent_set having stored the Shim in the machine's state field.
    static Shim& of(const Machine* m) { return *static_cast<Shim*>(m->state); }

    // A call of op passed to the parent by call, unless an armed fault answers
    // it; the actions armed for the call run after it, given the handle it
    // concerns (for a call that makes a handle, the one made, or -1).
    template <class Call>
    static auto passed_on(const Machine* m, Op op, int handle, bool makes_handle, Call call) {
        using Result = decltype(call(m->parent));
        Shim& s = of(m);
        long k;
        // An armed error is positive and is answered negated, without the parent being called.
        // done still runs, so an action set for this call happens even when the call fails; a call
        // that would have made a handle reports -1 to it.
        if (int e = s.due(op, &k)) return s.done(m, op, k, makes_handle ? -1 : handle), Result(-e);
        Result r = call(m->parent);
        s.done(m, op, k, makes_handle ? (r >= 0 ? static_cast<int>(r) : -1) : handle);
        return r;
    }

    static int x_open(const Machine* m, const char* path, int access) {
        return passed_on(m, Op::open, -1, true,
                         [&](const Machine* p) { return p->files->open(p, path, access); });
    }

    static int x_create(const Machine* m, const char* path) {
        return passed_on(m, Op::create, -1, true,
                         [&](const Machine* p) { return p->files->create(p, path); });
    }

    static int x_close(const Machine* m, int handle) {
        Shim& s = of(m);
        long k;
        // Cannot go through passed_on, which skips the parent on a fault; here the parent's close
        // runs either way, and an armed error only replaces its answer. Actions get the handle's
        // number after the parent was asked to close it.
        int e = s.due(Op::close, &k);
        // A close that fails still lets the handle go, as DOS does for a handle
        // whose buffers could not be written: the file keeps what reached it.
        int r = m->parent->files->close(m->parent, handle);
        s.done(m, Op::close, k, handle);
        return e ? -e : r;
    }

    static long long x_read(const Machine* m, int handle, void* buf, long long n) {
        return passed_on(m, Op::read, handle, false,
                         [&](const Machine* p) { return p->files->read(p, handle, buf, n); });
    }

    static long long x_write(const Machine* m, int handle, const void* buf, long long n) {
        Shim& s = of(m);
        long k;
        // An error armed for the same call wins over a short write, and then nothing reaches the
        // parent.
        if (int e = s.due(Op::write, &k)) return s.done(m, Op::write, k, handle), -e;
        // The first matching entry cuts the count: with keep 10, a write of 512 passes 10 bytes on
        // and answers what the parent made of them. A keep of n or more leaves the write whole and
        // does not count as fired.
        for (const Shim::Short& sh : s.shorts_)
            if (sh.nth == k && sh.keep < n) {
                ++s.fired_;
                n = sh.keep;
                break;
            }
        // A count of 0, asked for or left by a keep of 0, is answered 0 without calling the
        // parent.
        long long r = n > 0 ? m->parent->files->write(m->parent, handle, buf, n) : 0;
        s.done(m, Op::write, k, handle);
        return r;
    }

    static long long x_seek(const Machine* m, int handle, long long offset, int whence) {
        return passed_on(m, Op::seek, handle, false, [&](const Machine* p) {
            return p->files->seek(p, handle, offset, whence);
        });
    }

    static long long x_length(const Machine* m, int handle) {
        return passed_on(m, Op::length, handle, false,
                         [&](const Machine* p) { return p->files->length(p, handle); });
    }

    // The directory slots beneath the platform's search: a failing dir_open,
    // dir_list or dir_lookup fails the search that asked, a failing dir_info
    // the find that stood on that entry.
    static int x_dir_open(const Machine* m, int slot, const char* dir, bool* root) {
        // An injected error leaves the parent's slot unopened, which fits file_find_first: it
        // returns at once on this failure and closes nothing. The -1 tells actions that no file
        // handle is concerned.
        return passed_on(m, Op::dir_open, -1, false,
                         [&](const Machine* p) { return p->dirs->dir_open(p, slot, dir, root); });
    }

    static int x_dir_list(const Machine* m, int slot, size_t* count) {
        // Here the parent's directory is already open when an error is injected; file_find_first
        // then ends the search, and that calls dir_close.
        return passed_on(m, Op::dir_list, -1, false,
                         [&](const Machine* p) { return p->dirs->dir_list(p, slot, count); });
    }

    static int x_dir_lookup(const Machine* m, int slot, const char* name, DirName* out) {
        // Error 2 is read by file_find_first as a name that does not exist; any other error closes
        // the slot and becomes the search's answer.
        return passed_on(m, Op::dir_lookup, -1, false,
                         [&](const Machine* p) { return p->dirs->dir_lookup(p, slot, name, out); });
    }

    static int x_dir_info(const Machine* m, int slot, const char* key, DirEntryInfo* out) {
        // Error 2 makes the search pass over the entry as gone. Any other error is returned with
        // the position unmoved, so after a failed file_find_next the next one looks up the same
        // entry again, as a new call with a higher number.
        return passed_on(m, Op::dir_info, -1, false,
                         [&](const Machine* p) { return p->dirs->dir_info(p, slot, key, out); });
    }

    static int x_stamp_get(const Machine* m, int handle, uint16_t* date, uint16_t* time) {
        return passed_on(m, Op::stamp_get, handle, false, [&](const Machine* p) {
            return p->dirs->stamp_get(p, handle, date, time);
        });
    }

    static int x_stamp_set(const Machine* m, int handle, uint16_t date, uint16_t time) {
        return passed_on(m, Op::stamp_set, handle, false, [&](const Machine* p) {
            return p->dirs->stamp_set(p, handle, date, time);
        });
    }
};

const char* op_name(Op op) {
    return names[index(op)];
}

bool op_from_name(const char* name, Op* op) {
    // The match is exact, case included; *op is left alone when no name fits.
    for (int i = 0; i < op_count; ++i)
        if (std::strcmp(names[i], name) == 0) {
            *op = static_cast<Op>(i);
            return true;
        }
    return false;
}

Shim::Shim(const Machine* parent) {
    // The forwarding table is copied whole before single entries are replaced, so operations
    // without a fault keep their forwarding entry. Copying it later would wipe out the
    // replacements.
    files_ = files_forward;
    files_.open = ShimOps::x_open;
    files_.create = ShimOps::x_create;
    files_.close = ShimOps::x_close;
    files_.read = ShimOps::x_read;
    files_.write = ShimOps::x_write;
    files_.seek = ShimOps::x_seek;
    files_.length = ShimOps::x_length;
    dirs_ = dirs_forward;
    dirs_.dir_open = ShimOps::x_dir_open;
    dirs_.dir_list = ShimOps::x_dir_list;
    dirs_.dir_lookup = ShimOps::x_dir_lookup;
    dirs_.dir_info = ShimOps::x_dir_info;
    dirs_.stamp_get = ShimOps::x_stamp_get;
    dirs_.stamp_set = ShimOps::x_stamp_set;
    // Files are stamped through the shim's own open and stamp calls, so
    // that their faults reach the walk.
    dirs_.dir_stamp = nullptr;
    parent_set(parent);
}

// Every call passed on to the parent, but those that faults reach.
void Shim::parent_set(const Machine* parent) {
    machine_wrap(&m_, parent, "faults");
    // These pointers lead into this very object, so the Shim must stay at its address for as long
    // as its machine is used. Changing the parent keeps the counts and the armed faults.
    m_.files = &files_;
    m_.dirs = &dirs_;
    m_.state = this;
}

// Counts a call of op: the error it must answer (positive), or 0.
int Shim::due(Op op, long* k) {
    *k = ++counts_[index(op)];
    // With nth 3 and times 2, calls 3 and 4 fail; with times 0, every call from the third on. The
    // first armed match answers, so arming order decides between overlapping faults.
    for (const Fault& f : armed_)
        if (f.op == op && *k >= f.nth && (f.times == 0 || *k < f.nth + f.times)) {
            ++fired_;
            return f.error;
        }
    return 0;
}

void Shim::done(const Machine* m, Op op, long k, int handle) {
    // An action may arm another; walk by index over the actions armed now.
    size_t n = afters_.size();
    for (size_t i = 0; i < n; ++i)
        if (afters_[i].op == op && afters_[i].nth == k) {
            // Runs a copy: an action that arms another can make the vector reallocate, which would
            // destroy the stored function while it is running.
            std::function<void(const Machine*, int)> action = afters_[i].action;
            action(m, handle);
        }
}

void Shim::clear() {
    armed_.clear();
    shorts_.clear();
    afters_.clear();
    // Call numbers start again at 1, so every nth is counted from the last clear and not from the
    // moment of arming.
    for (long& c : counts_) c = 0;
    fired_ = 0;
}

void Shim::arm(const Fault& f) {
    armed_.push_back(f);
}

void Shim::short_write(long nth, long long keep) {
    // Writes are counted over all handles together, so nth is not a number within one file.
    shorts_.push_back({nth, keep});
}

void Shim::after(Op op, long nth, std::function<void(int handle)> action) {
    afters_.push_back(
        {op, nth, [action = std::move(action)](const Machine*, int h) { action(h); }});
}

void Shim::shrink_after_read(long nth, long long size) {
    // Works on the parent directly, so its length and truncate calls are neither counted nor open
    // to faults. The read has already delivered its bytes; only later calls see the shorter file.
    afters_.push_back({Op::read, nth, [size](const Machine* m, int handle) {
                           const Machine* p = m->parent;
                           const FileOps* f = p->files;
                           // A file of size bytes or fewer is left alone, so this never lengthens
                           // one. With a size of 0 or more, a negative error from length also
                           // fails the comparison.
                           if (handle >= 0 && f->truncate && f->length(p, handle) > size)
                               f->truncate(p, handle, size);
                       }});
}

void Shim::remove_after(Op op, long nth, const std::string& path) {
    // The path is captured by value, since the action runs long after the caller's string may be
    // gone. The result of the removal is ignored.
    afters_.push_back({op, nth, [path](const Machine* m, int) {
                           const Machine* p = m->parent;
                           if (p->files->remove) p->files->remove(p, path.c_str());
                       }});
}

// One "op=nth:what" entry.
bool Shim::configure_one(const std::string& entry, std::string* why) {
    // The colon is the first one after the "=", so later ones belong to the text:
    // "files.read=2:remove=C:\A.TXT" gives files.read, 2 and "remove=C:\A.TXT".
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
    // Without an "=" the kind is empty and the whole text is an error number. Only the first "="
    // splits, so a path may contain more.
    size_t weq = what.find('=');
    std::string kind = weq == std::string::npos ? "" : what.substr(0, weq);
    std::string arg = weq == std::string::npos ? what : what.substr(weq + 1);
    long v;
    // A kind on the wrong operation or with a bad number fails its condition and falls through to
    // the "bad fault" answer.
    if (kind == "short" && op == Op::write && parse_long(arg.c_str(), &v) && v >= 0) {
        short_write(nth, v);
    } else if (kind == "shrink" && op == Op::read && parse_long(arg.c_str(), &v) && v >= 0) {
        shrink_after_read(nth, v);
    } else if (kind == "remove" && !arg.empty()) {
        remove_after(op, nth, arg);
    } else if (kind.empty()) {
        // "5" answers error 5 once, "5*3" for three calls, "5*0" for every call from nth on.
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

int Shim::configure(const char* value, char* why, int n) {
    // Earlier faults and counts go even when value is null or empty, which arms nothing and
    // succeeds.
    clear();
    std::string v = value ? value : "";
    size_t i = 0;
    // The bound includes size() so that an empty text or a trailing ";" yields one empty entry,
    // which is skipped; i = end + 1 then passes the bound and ends the loop. As ";" always splits,
    // a path holding one cannot be given here.
    while (i <= v.size()) {
        size_t end = v.find(';', i);
        if (end == std::string::npos) end = v.size();
        std::string entry = v.substr(i, end - i);
        while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
        while (!entry.empty() && entry.back() == ' ') entry.pop_back();
        std::string reason;
        if (!entry.empty() && !configure_one(entry, &reason)) {
            std::snprintf(why, static_cast<size_t>(n), "%s", reason.c_str());
            // All or nothing: a bad entry also disarms the good ones before it.
            clear();
            return -1;
        }
        i = end + 1;
    }
    return 0;
}

// The default shim, the one TOOLKIT_FAULTS sets, for the free functions.
static Shim& default_shim() {
    static Shim shim;
    return shim;
}

const Machine* machine_over(const Machine* parent) {
    Shim& s = default_shim();
    // There is one shared shim, so a call with another parent redirects the machine handed out
    // earlier too.
    if (parent != s.machine()->parent) s.parent_set(parent);
    return s.machine();
}

void clear() {
    default_shim().clear();
}
void arm(const Fault& f) {
    default_shim().arm(f);
}
void short_write(long nth, long long keep) {
    default_shim().short_write(nth, keep);
}
void after(Op op, long nth, std::function<void(int handle)> action) {
    default_shim().after(op, nth, std::move(action));
}
void shrink_after_read(long nth, long long size) {
    default_shim().shrink_after_read(nth, size);
}
void remove_after(Op op, long nth, const std::string& path) {
    default_shim().remove_after(op, nth, path);
}
long calls(Op op) {
    return default_shim().calls(op);
}
long fired() {
    return default_shim().fired();
}
int configure(const char* value, char* why, int n) {
    return default_shim().configure(value, why, n);
}

}  // namespace pc::faults
