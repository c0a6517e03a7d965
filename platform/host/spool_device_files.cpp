// The files of the spooler's directories, reached relative to the
// directory's descriptor and never through a symbolic link.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/spool_device.h"

namespace pc::spool_device {

int open_read(int dir, const char* name, bool nonblock) {
    return ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (nonblock ? O_NONBLOCK : 0));
}

int create_new(int dir, const char* name) {
    return ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int open_append(int dir, const char* name, bool only_new) {
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    return ::openat(dir, name, flags | (only_new ? O_EXCL : 0), 0600);
}

int open_lock(int dir, const char* name, bool create) {
    return ::openat(dir, name, O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
}

bool lock_take(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

long read(int fd, void* buf, std::size_t n) {
    return ::read(fd, buf, n);
}

long read_at(int fd, void* buf, std::size_t n, long long at) {
    return ::pread(fd, buf, n, static_cast<off_t>(at));
}

long write(int fd, const void* buf, std::size_t n) {
    return ::write(fd, buf, n);
}

bool data_sync(int fd) {
    return ::fdatasync(fd) == 0;
}

bool sync(int fd) {
    return ::fsync(fd) == 0;
}

int close(int fd) {
    return ::close(fd);
}

int remove(int dir, const char* name) {
    return ::unlinkat(dir, name, 0);
}

int rename(int from_dir, const char* from, int to_dir, const char* to) {
    return ::renameat(from_dir, from, to_dir, to);
}

static void info_from(const struct stat& st, FileInfo& out) {
    out.regular = S_ISREG(st.st_mode);
    out.ours = st.st_uid == ::geteuid();
    out.size = st.st_size;
    out.changed_s = st.st_mtime;
}

int info(int dir, const char* name, FileInfo& out) {
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    info_from(st, out);
    return 0;
}

int info_of(int fd, FileInfo& out) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    info_from(st, out);
    return 0;
}

std::vector<std::string> names(int dir) {
    std::vector<std::string> found;
    int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d && fd >= 0) ::close(fd);
    while (dirent* e = d ? ::readdir(d) : nullptr) found.emplace_back(e->d_name);
    if (d) ::closedir(d);
    return found;
}

void write_anew(int dir, const char* name, const std::string& text) {
    std::string tmp = std::string(name) + ".new";
    ::unlinkat(dir, tmp.c_str(), 0);
    int fd = create_new(dir, tmp.c_str());
    if (fd < 0) return;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !ok || ::renameat(dir, tmp.c_str(), dir, name) != 0)
        ::unlinkat(dir, tmp.c_str(), 0);
}

}  // namespace pc::spool_device
