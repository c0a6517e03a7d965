// File search, stamps and attributes on the host, over the 8.3 view.
#include "platform/dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host/dos_path.h"
#include "platform/host/short_names.h"

namespace pc::host {

// The state of one search.  The transfer area's reserved bytes hold the
// search's number; a few searches are kept, the oldest reused first.
struct Search {
    uint32_t id = 0;
    std::vector<ShortEntry> found;  // names matched, in listing order
    size_t pos = 0;
    int attr = 0;
    int dirfd = -1;  // the directory, open while the search has entries left
};

static constexpr int search_slots = 8;
static Search searches[search_slots];
static uint32_t next_id = 1;
static FindData default_dta;
static FindData* dta = &default_dta;

static constexpr uint8_t dta_magic = 0xD5;

static Search* dta_search(const FindData* d) {
    uint32_t id = dta_search_id(d, dta_magic);
    Search& s = searches[id % search_slots];
    return s.id == id && id != 0 ? &s : nullptr;
}

static int attr_of(const std::string& name, const struct stat& st) {
    int a = 0;
    if (S_ISDIR(st.st_mode))
        a |= dos_attr_directory;
    else if (S_ISREG(st.st_mode))
        a |= dos_attr_archive;
    else
        a |= dos_attr_system;
    if (!(st.st_mode & S_IWUSR)) a |= dos_attr_readonly;
    if (name[0] == '.' && name != "." && name != "..") a |= dos_attr_hidden;
    return a;
}

static void stamp_pack(time_t t, uint16_t* date, uint16_t* time) {
    tm lt;
    localtime_r(&t, &lt);
    int year = lt.tm_year + 1900;
    if (year < 1980) {
        *date = (1 << 5) | 1;  // 1980-01-01 00:00:00, the first stamp there is
        *time = 0;
        return;
    }
    if (year > 2107) {
        *date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        *time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    *date = static_cast<uint16_t>(((year - 1980) << 9) | ((lt.tm_mon + 1) << 5) | lt.tm_mday);
    *time = static_cast<uint16_t>((lt.tm_hour << 11) | (lt.tm_min << 5) | (lt.tm_sec / 2));
}

// The moment a packed local date and time names.  Worked out from the zone
// offset that localtime_r gives, rather than by mktime, which consults the
// zone file again on every call.
static time_t stamp_unpack(uint16_t date, uint16_t time) {
    long long days = civil_days((date >> 9) + 1980, (date >> 5) & 15, date & 31);
    long long wall = days * 86400 + (time >> 11) * 3600 + ((time >> 5) & 63) * 60 + (time & 31) * 2;
    time_t t = static_cast<time_t>(wall);
    for (int k = 0; k < 2;
         ++k) {  // twice: the offset of the moment itself, across a change of offset
        tm lt;
        localtime_r(&t, &lt);
        t = static_cast<time_t>(wall - lt.tm_gmtoff);
    }
    return t;
}

static void search_close(Search* s) {
    if (s->dirfd >= 0) ::close(s->dirfd);
    s->dirfd = -1;
}

// Fills the transfer area from the next entry that still exists and that
// the search attribute admits.
static int search_step(Search* s) {
    while (s->pos < s->found.size()) {
        const ShortEntry& e = s->found[s->pos++];
        // Entries are looked at relative to the open directory, which spares
        // the kernel walking the whole path again for each of them.
        const char* name = e.host.c_str();
        struct stat st;
        if (::fstatat(s->dirfd, name, &st, 0) != 0 &&
            ::fstatat(s->dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // vanished
        int a = attr_of(e.host, st);
        if (!search_attr_admits(s->attr, a)) continue;
        uint16_t date, time;
        stamp_pack(st.st_mtime, &date, &time);
        long long size = S_ISDIR(st.st_mode) ? 0 : static_cast<long long>(st.st_size);
        dta_entry_set(dta, a, date, time,
                      static_cast<uint32_t>(size > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : size),
                      e.dos.c_str());
        dta_search_mark(dta, dta_magic, s->id);
        return 0;
    }
    search_close(s);
    return -18;
}

static int d_find_first(const char* path, int attr) {
    const char* p = path ? path : "";
    int cut = search_name_at(p);
    std::string dirpart(p, static_cast<size_t>(cut));
    std::string name(p + cut);
    if (name.empty()) return -3;
    HostPath hp;
    int r = dos_path_resolve(dirpart.c_str(), &hp);
    if (r != 0) return r;
    const ShortView* view = short_view_of(hp.host);
    if (!view) return -3;
    Search& s = searches[next_id % search_slots];
    search_close(&s);
    s = Search{};
    s.dirfd = ::open(hp.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.dirfd < 0) return -3;
    s.id = next_id++;
    if (next_id == 0) next_id = 1;
    s.attr = attr;
    bool wild = name.find_first_of("*?") != std::string::npos;
    if (wild) {
        char pat[11], form[11];
        fcb_form(name.c_str(), pat);
        if (!hp.at_root) {
            for (const char* dot : {".", ".."}) {
                fcb_form(dot, form);
                if (fcb_match(pat, form)) s.found.push_back({dot, dot});
            }
        }
        for (const ShortEntry& e : view->entries) {
            fcb_form(e.dos.c_str(), form);
            if (fcb_match(pat, form)) s.found.push_back(e);
        }
    } else if (!hp.at_root && (name == "." || name == "..")) {
        s.found.push_back({name, name});
    } else {
        int k = view->find(name);
        if (k >= 0) s.found.push_back(view->entries[static_cast<size_t>(k)]);
    }
    return search_step(&s) == 0 ? 0 : -2;
}

static int d_find_next() {
    Search* s = dta_search(dta);
    return s ? search_step(s) : -18;
}

static void d_dta_set(FindData* d) {
    dta = d ? d : &default_dta;
}
static FindData* d_dta_get() {
    return dta;
}

// The descriptor behind a handle of the host files area (files.cpp).
int fd_of(int handle);

static int handle_fd(int handle) {
    return fd_of(handle);
}

static int d_stamp_get(int handle, uint16_t* date, uint16_t* time) {
    int fd = handle_fd(handle);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return -6;
    stamp_pack(st.st_mtime, date, time);
    return 0;
}

static int d_stamp_set(int handle, uint16_t date, uint16_t time) {
    int fd = handle_fd(handle);
    if (fd < 0) return -6;
    timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;  // the access time stays
    ts[1].tv_sec = stamp_unpack(date, time);
    ts[1].tv_nsec = 0;
    return ::futimens(fd, ts) == 0 ? 0 : -5;
}

static int d_attr_get(const char* path) {
    HostPath hp;
    int r = dos_path_resolve(path, &hp);
    if (r != 0) return r;
    if (!hp.last_found) return -2;
    struct stat st;
    if (::stat(hp.host.c_str(), &st) != 0 && ::lstat(hp.host.c_str(), &st) != 0) return -2;
    size_t slash = hp.host.rfind('/');
    return attr_of(hp.at_root ? std::string("/") : hp.host.substr(slash + 1), st);
}

static int d_attr_set(const char* path, int attr) {
    if (attr & (dos_attr_volume | dos_attr_directory)) return -5;
    HostPath hp;
    int r = dos_path_resolve(path, &hp);
    if (r != 0) return r;
    struct stat st;
    if (!hp.last_found || ::stat(hp.host.c_str(), &st) != 0) return -2;
    // Only read-only has a host meaning that can be set: the owner's write bit.
    mode_t mode = st.st_mode & 07777;
    mode = (attr & dos_attr_readonly) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return ::chmod(hp.host.c_str(), mode) == 0 ? 0 : -5;
}

extern const DirOps dirs_ops = {
    d_dta_set,   d_dta_get,   d_find_first, d_find_next,
    d_stamp_get, d_stamp_set, d_attr_get,   d_attr_set,
};

}  // namespace pc::host
