// The host's directories for the shared search (over the 8.3 view), file
// stamps through a handle and attributes.
#include "platform/dirs.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/dirs_stamp.h"
#include "platform/files.h"
#include "platform/host/dos_path.h"
#include "platform/host/files_host.h"
#include "platform/host/dirs_host.h"
#include "platform/host/host_state.h"
#include "platform/host/short_names.h"

namespace pc::host {

static int attr_of(std::string_view name, const struct stat& st) {
    int a = 0;
    if (S_ISDIR(st.st_mode))
        a |= dos_attr_directory;
    else if (S_ISREG(st.st_mode))
        a |= dos_attr_archive;
    else
        a |= dos_attr_system;
    if (!(st.st_mode & S_IWUSR)) a |= dos_attr_readonly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= dos_attr_hidden;
    return a;
}

// The DOS stamp of a host modification time, in local time.
static void stamp_of(time_t t, uint16_t* date, uint16_t* time) {
    tm lt;
    localtime_r(&t, &lt);
    stamp_pack_nearest({lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                        lt.tm_sec > 59 ? 59 : lt.tm_sec},
                       date, time);
}

// The moment a packed local date and time names.  Worked out from the zone
// offset that localtime_r gives, rather than by mktime, which consults the
// zone file again on every call.
static time_t moment_of(uint16_t date, uint16_t time) {
    StampFields f = stamp_unpack(date, time);
    long long days = civil_days(f.year, f.month, f.day);
    long long wall = days * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
    time_t t = static_cast<time_t>(wall);
    for (int k = 0; k < 2;
         ++k) {  // twice: the offset of the moment itself, across a change of offset
        tm lt;
        localtime_r(&t, &lt);
        t = static_cast<time_t>(wall - lt.tm_gmtoff);
    }
    return t;
}

// A slot's descriptor needs search permission only, so a directory that
// cannot be listed still answers for the names typed in it.
static DirSlot& slot_of(const Machine* m, int slot) {
    return host_of(m).dirs.slots[slot];
}

static ShortCache& names_of(const Machine* m) {
    return host_of(m).dirs.names;
}

static void d_dir_close(const Machine* m, int slot) {
    DirSlot& s = slot_of(m, slot);
    if (s.fd >= 0) ::close(s.fd);
    s = DirSlot{};
}

static int d_dir_open(const Machine* m, int slot, const char* dir, bool* root) {
    d_dir_close(m, slot);
    HostPath hp;
    int r = dos_path_resolve(dir, &hp, m);
    if (r != 0) return r;
    if (!hp.last_found) return -dos_err_path_not_found;
    int fd = ::open(hp.host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? -dos_err_access_denied : -dos_err_path_not_found;
    slot_of(m, slot) = DirSlot{hp.host, fd, nullptr};
    *root = hp.at_root;
    return 0;
}

// The slot shares the view the machine keeps of its directory, which stays
// as it was for the slot when the machine moves on to a newer one.
static int d_dir_list(const Machine* m, int slot, size_t* count) {
    DirSlot& s = slot_of(m, slot);
    s.listed.reset();
    errno = 0;
    s.listed = short_view_shared(names_of(m), s.host);
    if (!s.listed) return errno == EACCES ? -dos_err_access_denied : -dos_err_path_not_found;
    *count = s.listed->size();
    return 0;
}

// The view's host names each end in a NUL.
static ListedName d_dir_listed(const Machine* m, int slot, size_t i) {
    const ShortView& v = *slot_of(m, slot).listed;
    return {v.dos(i), v.host(i).data()};
}

// A directory that may be listed but not searched shows its names, but
// none of them can be reached: that is no answer of "not found".
static bool unsearchable(const DirSlot& s) {
    return ::access(s.host.c_str(), X_OK) != 0 && errno == EACCES;
}

static int d_dir_lookup(const Machine* m, int slot, const char* name, DirName* out) {
    std::string host;
    std::string dos;
    const DirSlot& s = slot_of(m, slot);
    if (short_lookup(names_of(m), s.host, name, &host) == 0)
        dos = short_name_of(names_of(m), s.host, host);
    if (dos.empty()) return unsearchable(s) ? -dos_err_access_denied : -dos_err_file_not_found;
    *out = {dos, host};
    return 0;
}

static int d_dir_info(const Machine* m, int slot, const char* key, DirEntryInfo* out) {
    int fd = slot_of(m, slot).fd;
    struct stat st;
    if (::fstatat(fd, key, &st, 0) != 0 && ::fstatat(fd, key, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EACCES ? -dos_err_access_denied : -dos_err_file_not_found;  // or vanished
    out->attr = attr_of(key, st);
    stamp_of(st.st_mtime, &out->date, &out->time);
    long long size = S_ISDIR(st.st_mode) ? 0 : static_cast<long long>(st.st_size);
    out->size = static_cast<uint32_t>(size > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : size);
    return 0;
}

static int d_stamp_get(const Machine* m, int handle, uint16_t* date, uint16_t* time) {
    int fd = fd_of(m, handle);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return -dos_err_invalid_handle;
    stamp_of(st.st_mtime, date, time);
    return 0;
}

// A file opened through a symbolic link is never stamped: the stamp would
// land on the link's target, wherever that lies.
static int d_stamp_set(const Machine* m, int handle, uint16_t date, uint16_t time) {
    int fd = fd_of(m, handle);
    if (fd < 0) return -dos_err_invalid_handle;
    if (opened_through_link(m, handle)) return -dos_err_access_denied;
    timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;  // the access time stays
    ts[1].tv_sec = moment_of(date, time);
    ts[1].tv_nsec = 0;
    return ::futimens(fd, ts) == 0 ? 0 : -5;
}

static int d_attr_get(const Machine* m, const char* path) {
    HostPath hp;
    int r = dos_path_resolve(path, &hp, m);
    if (r != 0) return r;
    if (!hp.last_found) return -dos_err_file_not_found;
    struct stat st;
    if (::stat(hp.host.c_str(), &st) != 0 && ::lstat(hp.host.c_str(), &st) != 0) return -dos_err_file_not_found;
    size_t slash = hp.host.rfind('/');
    return attr_of(hp.at_root ? std::string("/") : hp.host.substr(slash + 1), st);
}

static int d_attr_set(const Machine* m, const char* path, int attr) {
    if (attr & (dos_attr_volume | dos_attr_directory)) return -dos_err_access_denied;
    HostPath hp;
    int r = dos_path_resolve(path, &hp, m);
    if (r != 0) return r;
    struct stat st;
    if (!hp.last_found || ::stat(hp.host.c_str(), &st) != 0) return -dos_err_file_not_found;
    // Only read-only has a host meaning that can be set: the owner's write bit.
    mode_t mode = st.st_mode & 07777;
    mode = (attr & dos_attr_readonly) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return ::chmod(hp.host.c_str(), mode) == 0 ? 0 : -5;
}

// As opening the file for reading and stamping it through the handle
// would, in the directory the search holds open: a link is refused (the
// stamp would land on its target), and so is anything but a plain file.
static int d_dir_stamp(const Machine* m, int slot, const char* key, const uint16_t* date,
                       const uint16_t* time) {
    int fd = ::openat(slot_of(m, slot).fd, key,
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? -dos_err_access_denied : dos_error_from_errno(errno);
    struct stat st;
    int r = -dos_err_access_denied;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        uint16_t d0, t0;
        stamp_of(st.st_mtime, &d0, &t0);
        timespec ts[2];
        ts[0].tv_sec = 0;
        ts[0].tv_nsec = UTIME_OMIT;  // the access time stays
        ts[1].tv_sec = moment_of(date ? *date : d0, time ? *time : t0);
        ts[1].tv_nsec = 0;
        r = ::futimens(fd, ts) == 0 ? 0 : -5;
    }
    ::close(fd);
    return r;
}

static int d_name_alone(const Machine*, const char* name, char* out) {
    std::string n = name;
    std::string shown = short_name_valid(n) ? n : short_alias(n, 0);
    for (char& c : shown)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    std::snprintf(out, 13, "%s", shown.c_str());
    return 0;
}

extern const DirOps dirs_ops = {
    d_stamp_get,  d_stamp_set,  d_attr_get, d_attr_set,  d_dir_open,  d_dir_list,
    d_dir_listed, d_dir_lookup, d_dir_info, d_dir_close, d_dir_stamp, d_name_alone,
};

}  // namespace pc::host
