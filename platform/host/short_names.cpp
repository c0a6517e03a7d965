// Building the 8.3 view of a host directory and looking names up in it.
#include "platform/host/short_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/files.h"
#include "platform/host/short_names_class.h"

namespace pc::host {

static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

static std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) c = upper(c);
    return u;
}

bool short_name_valid(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (char c : base)
        if (!dos_name_char(c)) return false;
    for (char c : ext)
        if (!dos_name_char(c)) return false;
    return true;
}

std::string short_alias(const std::string& host, int round) {
    return alias_text(alias_class_of(host), alias_code(host, round));
}

void short_view_build(std::vector<std::string> names, ShortView* view) {
    std::sort(names.begin(), names.end());
    size_t count = names.size();
    view->entries.assign(count, ShortEntry{});
    view->first_alias.assign(count, std::string());
    std::unordered_set<std::string> taken;
    taken.reserve(count * 2);
    std::vector<size_t> pending;
    // Real names first; in byte order the upper-case spelling of a name
    // comes before its other spellings, and so keeps the name.
    for (size_t i = 0; i < count; ++i) {
        ShortEntry& e = view->entries[i];
        e.host = std::move(names[i]);
        if (short_name_valid(e.host) && taken.insert(upper(e.host)).second) {
            e.dos = upper(e.host);
        } else {
            view->first_alias[i] = short_alias(e.host, 0);
            pending.push_back(i);
        }
    }
    // Round by round, an alias that a real name holds or that two pending
    // names would share is given up by them for the next round's.
    std::unordered_map<std::string, int> wanted;
    std::vector<size_t> next;
    wanted.reserve(pending.size());
    for (int round = 0; !pending.empty(); ++round) {
        wanted.clear();
        for (size_t i : pending) {
            ShortEntry& e = view->entries[i];
            e.dos = round == 0 ? view->first_alias[i] : short_alias(e.host, round);
            ++wanted[e.dos];
        }
        next.clear();
        for (size_t i : pending) {
            const std::string& a = view->entries[i].dos;
            if (wanted[a] > 1 || taken.count(a)) next.push_back(i);
        }
        // A first alias that names give up together stays given up: typed,
        // it means all of them, so no later round may list another name under it.
        for (size_t i : pending) {
            const std::string& a = view->entries[i].dos;
            if (wanted[a] == 1 || round == 0) taken.insert(a);
        }
        pending.swap(next);
    }
    view->host_upper.resize(count);
    for (size_t i = 0; i < count; ++i) view->host_upper[i] = upper(view->entries[i].host);
    view->by_dos.resize(count);
    view->by_host.resize(count);
    view->by_first.clear();
    for (size_t i = 0; i < count; ++i) {
        view->by_dos[i] = view->by_host[i] = static_cast<int>(i);
        if (!view->first_alias[i].empty()) view->by_first.push_back(static_cast<int>(i));
    }
    const auto& en = view->entries;
    std::sort(view->by_dos.begin(), view->by_dos.end(),
              [&](int a, int b) { return en[a].dos < en[b].dos; });
    const auto& hu = view->host_upper;
    std::stable_sort(view->by_host.begin(), view->by_host.end(),
                     [&](int a, int b) { return hu[a] < hu[b]; });
    const auto& fa = view->first_alias;
    std::sort(view->by_first.begin(), view->by_first.end(),
              [&](int a, int b) { return fa[a] < fa[b]; });
}

// The indexes of order whose key (by key_of) equals k.
template <class KeyOf>
static std::pair<std::vector<int>::const_iterator, std::vector<int>::const_iterator> equal_keys(
    const std::vector<int>& order, const std::string& k, KeyOf key_of) {
    auto lo = std::lower_bound(order.begin(), order.end(), k,
                               [&](int i, const std::string& x) { return key_of(i) < x; });
    auto hi = lo;
    while (hi != order.end() && key_of(*hi) == k) ++hi;
    return {lo, hi};
}

int ShortView::find(const std::string& name) const {
    if (name.empty()) return -1;
    std::string u = upper(name);
    auto [hl, hh] =
        equal_keys(by_host, u, [&](int i) -> const std::string& { return host_upper[i]; });
    for (auto it = hl; it != hh; ++it)
        if (entries[*it].host == name) return *it;
    auto [dl, dh] =
        equal_keys(by_dos, u, [&](int i) -> const std::string& { return entries[i].dos; });
    // A real 8.3 name means its own entry, whatever alias once looked like it.
    if (dl != dh && first_alias[*dl].empty()) return *dl;
    std::vector<int> meant(dl, dh);
    auto [fl, fh] =
        equal_keys(by_first, u, [&](int i) -> const std::string& { return first_alias[i]; });
    meant.insert(meant.end(), fl, fh);
    meant.insert(meant.end(), hl, hh);
    std::sort(meant.begin(), meant.end());
    meant.erase(std::unique(meant.begin(), meant.end()), meant.end());
    if (meant.empty()) return -1;
    return meant.size() == 1 ? meant[0] : -2;
}

// A few listings are kept, each with the directory's identity and change
// times, and read again when the directory has changed since.  A file
// system stamps a change with the kernel's coarse clock (or a finer one),
// which moves in steps of a few milliseconds, so a change made in the same
// step as the listing could leave the times as they were: a listing is
// trusted only when the directory's last change lies a step before the
// coarse clock's reading taken before it was read.  Every later change
// then moves the times.  The names are kept as read; the view is built
// from them when first asked for.
struct CachedView {
    std::string dir;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    bool settled = false;            // the last change came a clock step before the listing
    std::vector<std::string> names;  // as read, until the view is built from them
    int scans = 0;                   // lookups answered from the names alone
    // The last class of names worked out from them (class_of), so that a
    // program asking again about one name passes over them once.
    bool resolved = false;
    AliasClass resolved_class;
    std::vector<ClassMember> members;
    bool built = false;
    ShortView view;
    unsigned long used = 0;
};

static CachedView cache[4];
static unsigned long use_clock = 0;

static bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

static long long ns_of(const timespec& t) {
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// The listing of a host directory, read when no true one is kept; nullptr
// when the directory cannot be read.  Valid until the next call.
static CachedView* listing_of(const std::string& host_dir) {
    timespec before, step;
    clock_gettime(CLOCK_REALTIME_COARSE, &before);
    clock_getres(CLOCK_REALTIME_COARSE, &step);
    struct stat st;
    if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    CachedView* slot = nullptr;
    for (CachedView& c : cache) {
        if (c.used && c.dir == host_dir) {
            if (c.settled && c.dev == st.st_dev && c.ino == st.st_ino &&
                same_time(c.mtime, st.st_mtim) && same_time(c.ctime, st.st_ctim)) {
                c.used = ++use_clock;
                return &c;
            }
            slot = &c;  // out of date: read again in place
            break;
        }
    }
    if (!slot) {
        slot = &cache[0];
        for (CachedView& c : cache)
            if (c.used < slot->used) slot = &c;
    }
    DIR* d = ::opendir(host_dir.c_str());
    if (!d) return nullptr;
    slot->names.clear();
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        slot->names.emplace_back(e->d_name);
    }
    ::closedir(d);
    slot->dir = host_dir;
    slot->dev = st.st_dev;
    slot->ino = st.st_ino;
    slot->mtime = st.st_mtim;
    slot->ctime = st.st_ctim;
    long long last_change = std::max(ns_of(st.st_mtim), ns_of(st.st_ctim));
    slot->settled = last_change + ns_of(step) < ns_of(before);
    slot->built = false;
    slot->scans = 0;
    slot->resolved = false;
    slot->members.clear();
    slot->used = ++use_clock;
    return slot;
}

const ShortView* short_view_of(const std::string& host_dir) {
    CachedView* c = listing_of(host_dir);
    if (!c) return nullptr;
    if (!c->built) {
        // Once built, the view holds the names: the listing's are not read again.
        short_view_build(std::move(c->names), &c->view);
        c->names.clear();
        c->resolved = false;  // its members pointed into the names
        c->members.clear();
        c->built = true;
    }
    return &c->view;
}

static bool exists(const std::string& dir, const std::string& name) {
    struct stat st;
    return ::lstat((dir == "/" ? "/" + name : dir + "/" + name).c_str(), &st) == 0;
}

static std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// The host names of dir that read as u in upper case: what a name without
// a tilde can mean, since every alias holds one.  The first few lookups
// pass over the listing, with nothing sorted or built; a directory looked
// in more often than that gets its view, whose index answers each later
// one.  false when dir cannot be read.
static constexpr int index_after_scans = 8;
static bool names_like(const std::string& dir, const std::string& u,
                       std::vector<std::string>* out) {
    CachedView* c = listing_of(dir);
    if (!c) return false;
    if (!c->built && ++c->scans > index_after_scans) short_view_of(dir);
    if (c->built) {
        const ShortView& v = c->view;
        auto [lo, hi] =
            equal_keys(v.by_host, u, [&](int i) -> const std::string& { return v.host_upper[i]; });
        for (auto it = lo; it != hi; ++it) out->push_back(v.entries[*it].host);
        std::sort(out->begin(), out->end());
        return true;
    }
    for (const std::string& n : c->names) {
        if (n.size() != u.size()) continue;
        size_t i = 0;
        while (i < u.size() && upper(n[i]) == u[i]) ++i;
        if (i == u.size()) out->push_back(n);
    }
    std::sort(out->begin(), out->end());
    return true;
}

// Of names that read alike in upper case, the one that holds the 8.3 name:
// the first valid one in byte order, or nullptr.
static const std::string* name_holder(const std::vector<std::string>& alike) {
    for (const std::string& n : alike)
        if (short_name_valid(n)) return &n;
    return nullptr;
}

// The members of class k of dir with their 8.3 names, worked out from the
// directory's names before it has its view: nullptr when the view is
// built, or is to be, or dir cannot be read.
static const std::vector<ClassMember>* class_of(const std::string& dir, const AliasClass& k) {
    CachedView* c = listing_of(dir);
    if (!c || c->built) return nullptr;
    if (c->resolved && c->resolved_class == k) return &c->members;
    if (++c->scans > index_after_scans) return nullptr;
    class_resolve(c->names, k, &c->members);
    c->resolved = true;
    c->resolved_class = k;
    return &c->members;
}

int short_lookup(const std::string& dir, const std::string& typed, std::string* host) {
    if (typed.empty() || typed.find('/') != std::string::npos) return -dos_err_file_not_found;
    if (exists(dir, typed)) {
        *host = typed;
        return 0;
    }
    std::vector<std::string> alike;
    if (typed.find('~') == std::string::npos && names_like(dir, upper(typed), &alike)) {
        const std::string* holder = name_holder(alike);
        if (alike.empty()) return -dos_err_file_not_found;
        if (!holder && alike.size() != 1) return -dos_err_access_denied;  // twins differing in case
        *host = holder ? *holder : alike[0];
        return 0;
    }
    // A name of an alias's shape: only its class can mean it, as the view's
    // look-up would take it (an entry whose 8.3 name it is, a real one
    // first; else the entries whose first alias or upper-case name it is).
    AliasClass kind;
    uint32_t code;
    const std::vector<ClassMember>* members = nullptr;
    if (alias_parse(upper(typed), &kind, &code) && (members = class_of(dir, kind))) {
        std::string u = upper(typed);
        const std::string* meant = nullptr;
        int count = 0;
        for (const ClassMember& m : *members) {
            bool shown = m.real ? m.coded && m.code == code : m.code == code;
            if (shown && m.real) {
                *host = *m.host;
                return 0;
            }
            if (shown || (!m.real && m.first == code) ||
                (m.host->size() == u.size() && upper(*m.host) == u)) {
                meant = m.host;
                ++count;
            }
        }
        if (count > 1) return -dos_err_access_denied;
        if (count == 0) return -dos_err_file_not_found;
        *host = *meant;
        return 0;
    }
    if (const ShortView* v = short_view_of(dir)) {
        int k = v->find(typed);
        if (k == -2) return -dos_err_access_denied;
        if (k < 0) return -dos_err_file_not_found;
        *host = v->entries[static_cast<size_t>(k)].host;
        return 0;
    }
    for (const std::string& t : {lower(typed), upper(typed)}) {
        if (exists(dir, t)) {
            *host = t;
            return 0;
        }
    }
    return -dos_err_file_not_found;
}

std::string short_name_of(const std::string& dir, const std::string& name) {
    if (name.empty() || !exists(dir, name)) return "";
    bool valid = short_name_valid(name);
    std::string u = upper(name);
    if (valid && name == u) return name;
    std::vector<std::string> alike;
    if (valid && names_like(dir, u, &alike)) {
        const std::string* holder = name_holder(alike);
        if (holder && *holder == name) return u;  // the name is its own 8.3 name
    }
    if (!valid) {
        AliasClass k = alias_class_of(name);
        if (const std::vector<ClassMember>* members = class_of(dir, k)) {
            for (const ClassMember& m : *members)
                if (*m.host == name) return alias_text(k, m.code);
        }
    }
    if (const ShortView* v = short_view_of(dir)) {
        auto [lo, hi] = equal_keys(v->by_host, u,
                                   [&](int i) -> const std::string& { return v->host_upper[i]; });
        for (auto it = lo; it != hi; ++it)
            if (v->entries[*it].host == name) return v->entries[*it].dos;
    }
    return valid ? u : short_alias(name, 0);
}

int short_path_of(const std::string& root, const std::string& rel, std::string& dos) {
    dos.clear();
    std::string dir = root == "/" ? "" : root;
    size_t s = 0;
    while (s < rel.size()) {
        size_t e = rel.find('/', s);
        if (e == std::string::npos) e = rel.size();
        if (e > s) {
            std::string part = rel.substr(s, e - s);
            std::string shown = short_name_of(dir.empty() ? "/" : dir, part);
            if (shown.empty()) return -dos_err_path_not_found;
            if (!dos.empty()) dos += '\\';
            dos += shown;
            dir += "/" + part;
        }
        s = e + 1;
    }
    return 0;
}

}  // namespace pc::host
