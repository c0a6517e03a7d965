// Building the 8.3 view of a host directory and looking names up in it.
#include "platform/host/short_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <unordered_map>
#include <unordered_set>

namespace pc::host {

static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

static std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) c = upper(c);
    return u;
}

// Characters DOS allows in a name besides letters and digits.
static bool name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool short_name_valid(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (char c : base)
        if (!name_char(c)) return false;
    for (char c : ext)
        if (!name_char(c)) return false;
    return true;
}

// The stem of an alias: base and extension reduced to DOS characters.
static void alias_parts(const std::string& host, std::string* base, std::string* ext) {
    size_t start = host.find_first_not_of('.');
    if (start == std::string::npos) start = host.size();
    size_t dot = host.rfind('.');
    if (dot == std::string::npos || dot < start) dot = host.size();
    auto reduce = [](const std::string& s, size_t limit) {
        std::string r;
        for (char c : s) {
            if (r.size() == limit) break;
            if (c == ' ' || c == '.') continue;
            r += name_char(c) ? upper(c) : '_';
        }
        return r;
    };
    *base = reduce(host.substr(start, dot - start), 6);
    if (base->empty()) base->assign(1, '_');
    *ext = dot < host.size() ? reduce(host.substr(dot + 1), 3) : "";
}

static std::string alias_of(const std::string& base, const std::string& ext, long n) {
    // Appended piece by piece: a concatenation of temporaries makes GCC 12
    // at -O3 warn of an overlapping copy.
    std::string num(1, '~');
    num += std::to_string(n);
    std::string alias = base.substr(0, std::min(base.size(), 8 - num.size()));
    alias += num;
    if (!ext.empty()) {
        alias += '.';
        alias += ext;
    }
    return alias;
}

void short_view_build(std::vector<std::string> names, ShortView* view) {
    std::sort(names.begin(), names.end());
    view->entries.clear();
    view->entries.reserve(names.size());
    std::unordered_set<std::string> taken;
    taken.reserve(names.size() * 2);
    std::vector<size_t> need_alias;
    for (std::string& h : names) {
        ShortEntry e;
        e.host = std::move(h);
        if (short_name_valid(e.host) && taken.insert(upper(e.host)).second)
            e.dos = upper(e.host);
        else
            need_alias.push_back(view->entries.size());
        view->entries.push_back(std::move(e));
    }
    // The next number to try for each stem, so that many names of one stem
    // cost no more than a few names.
    std::unordered_map<std::string, long> next;
    for (size_t i : need_alias) {
        std::string base, ext;
        alias_parts(view->entries[i].host, &base, &ext);
        long& n = next[base + "." + ext];
        std::string a;
        do a = alias_of(base, ext, ++n);
        while (!taken.insert(a).second);
        view->entries[i].dos = a;
    }
    size_t count = view->entries.size();
    view->index.resize(count);
    view->by_host.resize(count);
    for (size_t i = 0; i < count; ++i) view->index[i] = view->by_host[i] = static_cast<int>(i);
    // 8.3 names are upper case already; host names are compared upper-cased.
    std::sort(view->index.begin(), view->index.end(),
              [&](int a, int b) { return view->entries[a].dos < view->entries[b].dos; });
    std::vector<std::string> uh(count);
    for (size_t i = 0; i < count; ++i) uh[i] = upper(view->entries[i].host);
    std::stable_sort(view->by_host.begin(), view->by_host.end(),
                     [&](int a, int b) { return uh[a] < uh[b]; });
}

int ShortView::find(const std::string& name) const {
    std::string u = upper(name);
    auto it = std::lower_bound(index.begin(), index.end(), u,
                               [&](int i, const std::string& k) { return entries[i].dos < k; });
    if (it != index.end() && entries[*it].dos == u) return *it;
    auto jt = std::lower_bound(by_host.begin(), by_host.end(), u, [&](int i, const std::string& k) {
        return upper(entries[i].host) < k;
    });
    // Prefer the exact spelling among host names that differ only in case.
    int found = -1;
    for (; jt != by_host.end() && upper(entries[*jt].host) == u; ++jt) {
        if (entries[*jt].host == name) return *jt;
        if (found < 0) found = *jt;
    }
    return found;
}

// A few views are kept, each with the directory's identity and change
// times, and rebuilt when the directory has changed since.  A file system
// stamps changes with a clock that moves in steps of a few milliseconds, so
// a change made in the same step as the listing would leave the times as
// they were: a view is trusted only when the directory's last change lies
// well before the listing was read, and is read again otherwise.
struct CachedView {
    std::string dir;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    bool settled = false;  // the last change came well before the listing
    ShortView view;
    unsigned long used = 0;
};

static CachedView cache[4];
static unsigned long use_clock = 0;
static constexpr long long settle_ns = 50'000'000;  // several steps of the file system's clock

static bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

static long long ns_of(const timespec& t) {
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

const ShortView* short_view_of(const std::string& host_dir) {
    struct stat st;
    if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    CachedView* slot = nullptr;
    for (CachedView& c : cache) {
        if (c.used && c.dir == host_dir) {
            if (c.settled && c.dev == st.st_dev && c.ino == st.st_ino &&
                same_time(c.mtime, st.st_mtim) && same_time(c.ctime, st.st_ctim)) {
                c.used = ++use_clock;
                return &c.view;
            }
            slot = &c;  // out of date: rebuilt in place
            break;
        }
    }
    if (!slot) {
        slot = &cache[0];
        for (CachedView& c : cache)
            if (c.used < slot->used) slot = &c;
    }
    timespec listed;
    clock_gettime(CLOCK_REALTIME, &listed);
    DIR* d = ::opendir(host_dir.c_str());
    if (!d) return nullptr;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    slot->dir = host_dir;
    slot->dev = st.st_dev;
    slot->ino = st.st_ino;
    slot->mtime = st.st_mtim;
    slot->ctime = st.st_ctim;
    long long last_change = std::max(ns_of(st.st_mtim), ns_of(st.st_ctim));
    slot->settled = last_change + settle_ns < ns_of(listed);
    short_view_build(std::move(names), &slot->view);
    slot->used = ++use_clock;
    return &slot->view;
}

std::string short_name_of(const std::string& dir, const std::string& name) {
    const ShortView* v = short_view_of(dir);
    if (!v) return "";
    auto it = std::lower_bound(
        v->by_host.begin(), v->by_host.end(), upper(name),
        [&](int i, const std::string& k) { return upper(v->entries[i].host) < k; });
    for (; it != v->by_host.end() && upper(v->entries[*it].host) == upper(name); ++it)
        if (v->entries[*it].host == name) return v->entries[*it].dos;
    return "";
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
            if (shown.empty()) return -3;
            if (!dos.empty()) dos += '\\';
            dos += shown;
            dir += "/" + part;
        }
        s = e + 1;
    }
    return 0;
}

}  // namespace pc::host
