// Saving the 8.3 view of a big directory to the user's cache and mapping it back.
#include "platform/host/short_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace pc::host {

namespace {

constexpr char index_magic[8] = {'8', '.', '3', 'V', 'I', 'E', 'W', '\n'};
constexpr uint32_t index_version = 1;

bool private_to_us(const struct stat& st) {
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The cache directory opened, when it is a directory of ours that no one
// else may write; -1 when not.  made: made first where missing (0700).
int cache_open(bool make) {
    std::string dir = short_index_dir();
    if (dir.empty()) return -1;
    if (make) {
        // Each missing level made 0700; one that is there is left as it is.
        for (size_t s = dir.find('/', 1);; s = dir.find('/', s + 1)) {
            std::string part = dir.substr(0, s);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return -1;
            if (s == std::string::npos) break;
        }
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !private_to_us(st)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file name of the saved view of the directory with this identity.
std::string file_name(dev_t dev, ino_t ino) {
    char name[64];
    std::snprintf(name, sizeof name, "%llx-%llx.view", static_cast<unsigned long long>(dev),
                  static_cast<unsigned long long>(ino));
    return name;
}

bool same_stamp(const ShortIndexHead& h, const struct stat& st) {
    return h.dev == static_cast<uint64_t>(st.st_dev) && h.ino == static_cast<uint64_t>(st.st_ino) &&
           h.mtime_sec == st.st_mtim.tv_sec && h.mtime_nsec == st.st_mtim.tv_nsec &&
           h.ctime_sec == st.st_ctim.tv_sec && h.ctime_nsec == st.st_ctim.tv_nsec;
}

// Whether n items of a size from offset at lie within size bytes, at
// offsets a multiple of 8.
bool fits(uint64_t at, uint64_t n, uint64_t item, uint64_t size) {
    if (at % 8 != 0 || at > size) return false;
    return n <= (size - at) / item;
}

bool chain_parse(const unsigned char* base, size_t size, uint64_t count,
                 const ShortIndexHead::Chain& c, ShortViewRef::Chain* out) {
    if (c.heads != 0 && (c.heads & (c.heads - 1)) != 0) return false;  // a power of two, or none
    if (!fits(c.head_at, c.heads, 4, size) || !fits(c.next_at, count, 4, size)) return false;
    out->head = reinterpret_cast<const uint32_t*>(base + c.head_at);
    out->next = reinterpret_cast<const uint32_t*>(base + c.next_at);
    out->heads = static_cast<size_t>(c.heads);
    return true;
}

uint64_t padded(uint64_t n) {
    return (n + 7) & ~uint64_t{7};
}

// Writes the bytes of parts, in turn, to fd.
bool write_all(int fd, std::vector<iovec> parts) {
    size_t i = 0;
    while (i < parts.size()) {
        ssize_t w = ::writev(fd, parts.data() + i, static_cast<int>(std::min<size_t>(parts.size() - i, 64)));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        size_t left = static_cast<size_t>(w);
        while (i < parts.size() && left >= parts[i].iov_len) left -= parts[i++].iov_len;
        if (left) {
            parts[i].iov_base = static_cast<char*>(parts[i].iov_base) + left;
            parts[i].iov_len -= left;
        }
    }
    return true;
}

// A new file of ours in the cache directory, 0600, named ".new-" and
// random letters: its descriptor, and its name in *name; -1 when none.
int new_file_in(int cache, std::string* name) {
    for (int tries = 0; tries < 16; ++tries) {
        unsigned char r[6];
        if (::getrandom(r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) return -1;
        char text[32];
        std::snprintf(text, sizeof text, ".new-%02x%02x%02x%02x%02x%02x", r[0], r[1], r[2], r[3], r[4], r[5]);
        int fd = ::openat(cache, text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *name = text;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Keeps the cache to the short_index_keep views written last: a view is
// kept by the inode of a directory, which tells nothing once the directory
// is gone, so the oldest go first.  A new file left by a program that
// stopped while writing goes once it is an hour old.
void prune(int cache) {
    int fd = ::openat(cache, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    struct Saved {
        timespec written;
        std::string name;
    };
    std::vector<Saved> views;
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        bool view = n.size() > 5 && n.substr(n.size() - 5) == ".view";
        bool left = n.substr(0, 5) == ".new-";
        struct stat st;
        if ((!view && !left) || ::fstatat(cache, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (view)
            views.push_back({st.st_mtim, e->d_name});
        else if (st.st_mtim.tv_sec < clock.tv_sec - 3600)
            ::unlinkat(cache, e->d_name, 0);
    }
    ::closedir(d);
    if (views.size() <= short_index_keep) return;
    std::sort(views.begin(), views.end(), [](const Saved& a, const Saved& b) {
        if (a.written.tv_sec != b.written.tv_sec) return a.written.tv_sec > b.written.tv_sec;
        return a.written.tv_nsec > b.written.tv_nsec;
    });
    for (size_t i = short_index_keep; i < views.size(); ++i) ::unlinkat(cache, views[i].name.c_str(), 0);
}

}  // namespace

bool short_index_allowed() {
    const char* s = std::getenv("TOOLKIT_NAME_INDEX");
    return !(s && std::strcmp(s, "off") == 0);
}

std::string short_index_dir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/toolkit/names";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/toolkit/names";
    return "";
}

bool short_index_writable() {
    if (!short_index_allowed()) return false;
    int fd = cache_open(true);
    if (fd < 0) return false;
    bool ok = ::faccessat(fd, ".", W_OK, AT_EACCESS) == 0;
    ::close(fd);
    return ok;
}

bool short_index_parse(const void* data, size_t size, ShortIndexHead* head, ShortViewRef* view) {
    if (size < sizeof(ShortIndexHead)) return false;
    std::memcpy(head, data, sizeof *head);
    const ShortIndexHead& h = *head;
    if (std::memcmp(h.magic, index_magic, sizeof index_magic) != 0 || h.version != index_version ||
        h.rec_size != sizeof(ShortRec) || h.signature != short_view_signature())
        return false;
    if (h.count > UINT32_MAX || !fits(h.names_at, h.names_size, 1, size) ||
        !fits(h.recs_at, h.count, sizeof(ShortRec), size))
        return false;
    auto base = static_cast<const unsigned char*>(data);
    ShortViewRef v;
    v.names = reinterpret_cast<const char*>(base + h.names_at);
    v.names_size = static_cast<size_t>(h.names_size);
    v.recs = reinterpret_cast<const ShortRec*>(base + h.recs_at);
    v.count = static_cast<size_t>(h.count);
    if (!chain_parse(base, size, h.count, h.by_host, &v.by_host) ||
        !chain_parse(base, size, h.count, h.by_dos, &v.by_dos) ||
        !chain_parse(base, size, h.count, h.by_first, &v.by_first))
        return false;
    *view = v;
    return true;
}

ShortIndexMap::~ShortIndexMap() {
    close();
}

void ShortIndexMap::close() {
    if (at_) ::munmap(at_, size_);
    at_ = nullptr;
    size_ = 0;
    view_ = ShortViewRef{};
}

bool ShortIndexMap::open(const std::string& dir) {
    struct stat now;
    return ::stat(dir.c_str(), &now) == 0 && open(dir, now);
}

bool ShortIndexMap::open(const std::string&, const struct stat& dst) {
    close();
    if (!short_index_allowed() || !S_ISDIR(dst.st_mode)) return false;
    int cache = cache_open(false);
    if (cache < 0) return false;
    int fd = ::openat(cache, file_name(dst.st_dev, dst.st_ino).c_str(),
                      O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    ::close(cache);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && private_to_us(st) &&
              static_cast<uint64_t>(st.st_size) >= sizeof(ShortIndexHead);
    void* at = ok ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                  : MAP_FAILED;
    ::close(fd);
    if (at == MAP_FAILED) return false;
    at_ = at;
    size_ = static_cast<size_t>(st.st_size);
    ShortIndexHead head;
    if (!short_index_parse(at_, size_, &head, &view_) || !same_stamp(head, dst)) {
        close();
        return false;
    }
    return true;
}

std::vector<iovec> short_index_parts(const ShortView& v, const struct stat& dir, ShortIndexHead* head) {
    ShortIndexHead& h = *head;
    h = ShortIndexHead{};
    std::memcpy(h.magic, index_magic, sizeof h.magic);
    h.version = index_version;
    h.rec_size = sizeof(ShortRec);
    h.signature = short_view_signature();
    h.dev = static_cast<uint64_t>(dir.st_dev);
    h.ino = static_cast<uint64_t>(dir.st_ino);
    h.mtime_sec = dir.st_mtim.tv_sec;
    h.mtime_nsec = dir.st_mtim.tv_nsec;
    h.ctime_sec = dir.st_ctim.tv_sec;
    h.ctime_nsec = dir.st_ctim.tv_nsec;
    h.count = v.recs.size();
    // The head, then the arrays in turn, each padded to a multiple of 8.
    static const char zeros[8] = {};
    std::vector<iovec> parts;
    uint64_t at = 0;
    auto place = [&](const void* p, uint64_t bytes) {
        uint64_t here = at;
        parts.push_back({const_cast<void*>(p), static_cast<size_t>(bytes)});
        if (padded(bytes) != bytes)
            parts.push_back({const_cast<char*>(zeros), static_cast<size_t>(padded(bytes) - bytes)});
        at += padded(bytes);
        return here;
    };
    place(&h, sizeof h);
    h.names_at = place(v.names.data(), v.names.size());
    h.names_size = v.names.size();
    h.recs_at = place(v.recs.data(), v.recs.size() * sizeof(ShortRec));
    auto chain = [&](const ShortView::Chains& c, ShortIndexHead::Chain* out) {
        out->heads = c.head.size();
        out->head_at = place(c.head.data(), c.head.size() * 4);
        out->next_at = place(c.next.data(), c.next.size() * 4);
        return c.next.size() == v.recs.size();
    };
    if (!chain(v.by_host, &h.by_host) || !chain(v.by_dos, &h.by_dos) || !chain(v.by_first, &h.by_first))
        parts.clear();
    return parts;
}

bool short_index_save(const std::string& dir, const ShortListing& listing) {
    if (!short_index_allowed() || !listing.built || !listing.view || !listing.settled ||
        listing.view->size() < short_index_min_names)
        return false;
    struct stat now;
    if (::stat(dir.c_str(), &now) != 0 || !listing.stamp.same(now))
        return false;  // changed while it was read: the names may be neither the old nor the new
    ShortIndexHead h;
    std::vector<iovec> parts = short_index_parts(*listing.view, now, &h);
    if (parts.empty()) return false;
    // Everything below goes through the cache directory as opened and
    // checked, never by its path again, so a directory put in its place
    // meanwhile is not written to.
    int cache = cache_open(true);
    if (cache < 0) return false;
    std::string tmp;
    int fd = new_file_in(cache, &tmp);
    bool ok = fd >= 0 && write_all(fd, parts);
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (fd >= 0 && (!ok || ::renameat(cache, tmp.c_str(), cache, file_name(now.st_dev, now.st_ino).c_str()) != 0)) {
        ::unlinkat(cache, tmp.c_str(), 0);
        ok = false;
    }
    if (ok) prune(cache);
    ::close(cache);
    return ok;
}

}  // namespace pc::host
