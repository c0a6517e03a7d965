// Files of the host through DOS handles.  Handles 0-2 are the process's
// standard handles; opened files get handles from 5 on, each one a host
// descriptor with its mode.  Only plain files are opened: a directory, a
// device or a pipe is refused at once, so nothing ever waits on an open.
#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/host/dos_path.h"
#include "platform/host/drive_map.h"
#include "platform/host/files_host.h"
#include "platform/host/host_state.h"
#include "platform/host/short_names.h"

namespace pc::host {

FilesState::~FilesState() {
    for (OpenFile& f : table)
        if (f.used) ::close(f.fd);
}

namespace {

OpenFile* lookup(FilesState& files, int handle) {
    int i = handle - host_first_handle;
    if (i < 0 || i >= host_max_files || !files.table[i].used) return nullptr;
    return &files.table[i];
}

int take_slot(FilesState& files) {
    for (int i = 0; i < host_max_files; ++i)
        if (!files.table[i].used) return i;
    return -1;
}

// The owner's write bit is the DOS read-only attribute, also for root.
bool read_only(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// A missing name in a missing directory is "path not found", as in DOS.
int missing_error(const std::string& host, int err) {
    if (err != ENOENT) return dos_error_from_errno(err);
    size_t slash = host.rfind('/');
    if (slash == std::string::npos || slash == 0) return -dos_err_file_not_found;
    struct stat st;
    std::string dir = host.substr(0, slash);
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -dos_err_path_not_found;
    return -dos_err_file_not_found;
}

int resolve(const Machine* m, const char* path, std::string& host) {
    if (!path || !*path) return -dos_err_file_not_found;
    return dos_path_to_host(path, host, m);
}

int install(FilesState& files, int fd, bool rewrite, Rewrite* rw) {
    int slot = take_slot(files);
    if (slot < 0) {
        ::close(fd);
        if (rw) ::unlink(rw->temp.c_str());
        return -dos_err_too_many_open;
    }
    OpenFile& f = files.table[slot];
    f = OpenFile{};
    f.used = true;
    f.fd = fd;
    f.rewrite = rewrite;
    if (rw) f.rw = *rw;
    return slot + host_first_handle;
}

// Opens host path as a plain file with the given flags; the descriptor or a
// negative DOS error.  O_NONBLOCK keeps a pipe without a writer from
// blocking the open; it is cleared once the file is known to be plain.
int open_plain(const std::string& host, int flags, mode_t mode) {
    errno = 0;
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return missing_error(host, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -dos_err_access_denied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A file opened for writing through a copy that replaces it on close.
// With no room on the disk for the copy the file is still opened, for
// reading: every write then fails as on a full disk, and the file keeps all
// its bytes.
int open_rewrite(FilesState& files, const std::string& host) {
    Rewrite rw;
    int fd = rewrite_begin(files, host, false, rw);
    if (fd >= 0) return install(files, fd, true, &rw);
    if (fd != -dos_err_write_fault) return fd;
    int ro = open_plain(host, O_RDONLY, 0);
    if (ro < 0) return ro;
    int h = install(files, ro, true, nullptr);
    if (h >= 0) lookup(files, h)->failed = true;
    return h;
}

int f_open(const Machine* m, const char* path, int access) {
    if (access < open_read || access > open_readwrite) return -dos_err_invalid_access;
    FilesState& files = host_of(m).files;
    std::string host;
    int r = resolve(m, path, host);
    if (r < 0) return r;
    if (access != open_read) {
        struct stat st;
        if (::stat(host.c_str(), &st) == 0) {
            if (S_ISREG(st.st_mode) && read_only(st)) return -dos_err_access_denied;
            if (S_ISREG(st.st_mode) && is_own_executable(host)) return open_rewrite(files, host);
        }
    }
    static const int flags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    int fd = open_plain(host, flags[access], 0);
    if (fd == -dos_err_access_denied && errno == ETXTBSY) {
        // Another running program: replaced whole, like the own executable.
        return open_rewrite(files, host);
    }
    if (fd < 0) return fd;
    // The name is the file itself only when it is no link and is the file
    // opened, so that a link put there meanwhile is noticed too.
    struct stat by_name, opened;
    bool link = ::lstat(host.c_str(), &by_name) != 0 || !S_ISREG(by_name.st_mode) ||
                ::fstat(fd, &opened) != 0 || by_name.st_dev != opened.st_dev ||
                by_name.st_ino != opened.st_ino;
    int h = install(files, fd, false, nullptr);
    if (h >= 0) lookup(files, h)->link = link;
    return h;
}

int f_create(const Machine* m, const char* path) {
    FilesState& files = host_of(m).files;
    std::string host;
    int r = path && *path ? dos_path_for_create(path, host, m) : -dos_err_file_not_found;
    if (r < 0) return r;
    struct stat st;
    if (::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        if (read_only(st)) return -dos_err_access_denied;
        if (is_own_executable(host)) {
            Rewrite rw;
            int fd = rewrite_begin(files, host, true, rw);
            if (fd < 0) return fd;
            int h = install(files, fd, true, &rw);
            if (h >= 0) lookup(files, h)->written = true;  // the truncation itself
            return h;
        }
    }
    int fd = open_plain(host, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return fd;
    return install(files, fd, false, nullptr);
}

int f_close(const Machine* m, int handle) {
    if (handle >= 0 && handle <= 2) return 0;  // the standard handles stay open
    FilesState& files = host_of(m).files;
    OpenFile* f = lookup(files, handle);
    if (!f) return -dos_err_invalid_handle;
    int r = 0;
    if (f->rewrite && (!f->written || f->failed)) {
        ::close(f->fd);
        if (!f->rw.temp.empty()) ::unlink(f->rw.temp.c_str());
        if (f->failed) r = -dos_err_write_fault;  // the file keeps all its old bytes
    } else if (f->rewrite) {
        r = rewrite_finish(files, f->fd, f->rw);
    } else if (::close(f->fd) != 0) {
        r = dos_error_from_errno(errno);
    }
    *f = OpenFile{};
    return r;
}

long long f_read(const Machine* m, int handle, void* buf, long long n) {
    int fd = fd_of(m, handle);
    if (fd < 0) return -dos_err_invalid_handle;
    if (n <= 0) return 0;
    if (n > INT_MAX) n = INT_MAX;
    ssize_t r;
    for (;;) {
        r = ::read(fd, buf, static_cast<size_t>(n));
        if (r >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) break;
        if (errno == EINTR) continue;
        // A descriptor left non-blocking (by whoever shares it) has nothing
        // yet: wait for its bytes as a blocking read would.
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
    }
    if (r < 0) return errno == EISDIR ? -dos_err_access_denied : -dos_err_read_fault;
    return r;
}

long long f_write(const Machine* m, int handle, const void* buf, long long n) {
    int fd = fd_of(m, handle);
    if (fd < 0) return -dos_err_invalid_handle;
    OpenFile* f = lookup(host_of(m).files, handle);
    if (f && f->rewrite && f->failed) return -dos_err_write_fault;  // dropped whole at close
    if (f) f->written = true;
    const char* p = static_cast<const char*>(buf);
    long long done = 0;
    long long result = -1;
    while (done < n) {
        long long chunk = n - done > INT_MAX ? INT_MAX : n - done;
        ssize_t w = ::write(fd, p + done, static_cast<size_t>(chunk));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) {
            result = done > 0 ? done : dos_error_from_errno(errno);
            break;
        }
        if (w == 0) break;  // disk full: DOS answers the short count
        done += w;
    }
    if (result < 0) result = done;
    if (f && f->rewrite && result != n) f->failed = true;
    return result;
}

long long f_seek(const Machine* m, int handle, long long offset, int whence) {
    int fd = fd_of(m, handle);
    if (fd < 0) return -dos_err_invalid_handle;
    static const int how[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) return -dos_err_function;
    off_t r = ::lseek(fd, static_cast<off_t>(offset), how[whence]);
    if (r < 0) return -dos_err_function;  // before the start, or not seekable
    return r;
}

long long f_length(const Machine* m, int handle) {
    int fd = fd_of(m, handle);
    if (fd < 0) return -dos_err_invalid_handle;
    struct stat st;
    if (::fstat(fd, &st) != 0) return -dos_err_invalid_handle;
    return st.st_size;
}

long long f_size_of(const Machine* m, const char* path) {
    std::string host;
    int r = resolve(m, path, host);
    if (r < 0) return r;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return missing_error(host, errno);
    if (!S_ISREG(st.st_mode)) return -dos_err_access_denied;
    return st.st_size;
}

// Host path to DOS path: the drive whose root holds it most closely, then
// the rest with backslashes.
int f_own_exe_path(const Machine* m, char* out, int n) {
    char buf[PATH_MAX];
    ssize_t len = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (len <= 0) return -dos_err_file_not_found;
    buf[len] = 0;
    // After the executable was replaced, the kernel names the old file so.
    static const char deleted[] = " (deleted)";
    size_t dl = sizeof deleted - 1;
    if (static_cast<size_t>(len) > dl && std::strcmp(buf + len - dl, deleted) == 0)
        buf[len - dl] = 0;
    std::string host = buf;
    int best = -1;
    size_t best_len = 0;
    for (int d = 0; d < drive_letters; ++d) {
        const char* root = drive_root(d, m);
        if (!root) continue;
        size_t rl = std::strcmp(root, "/") == 0 ? 0 : std::strlen(root);
        if (host.compare(0, rl, root, rl) != 0 || (host.size() > rl && host[rl] != '/')) continue;
        if (best < 0 || rl > best_len || (rl == best_len && d == drive_current(m))) {
            best = d;
            best_len = rl;
        }
    }
    if (best < 0) return -dos_err_path_not_found;
    // The host names first (they stay valid while the directory changes);
    // where one of them would be taken for another file's 8.3 name, the 8.3
    // view of the path.  Either is kept only when it leads back to the file.
    std::string rel = host.substr(best_len + (host.size() > best_len ? 1 : 0));
    std::string prefix = std::string(1, static_cast<char>('A' + best)) + ":\\";
    std::string dos = prefix + rel;
    for (char& c : dos)
        if (c == '/') c = '\\';
    std::string back;
    if (dos_path_to_host(dos.c_str(), back, m) != 0 || back != host) {
        std::string short_rel;
        const char* root = drive_root(best, m);
        if (short_path_of(host_of(m).dirs.names, root, rel, short_rel) != 0)
            return -dos_err_path_not_found;
        dos = prefix + short_rel;
        if (dos_path_to_host(dos.c_str(), back, m) != 0 || back != host)
            return -dos_err_path_not_found;
    }
    if (dos.size() + 1 > static_cast<size_t>(n)) return -dos_err_path_not_found;
    std::memcpy(out, dos.c_str(), dos.size() + 1);
    return 0;
}

int f_remove(const Machine* m, const char* path) {
    std::string host;
    int r = resolve(m, path, host);
    if (r < 0) return r;
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0) return dos_error_from_errno(errno);
    if (S_ISREG(st.st_mode) && read_only(st)) return -dos_err_access_denied;
    for (const OpenFile& f : host_of(m).files.table) {  // an open file stays, as on the simulated machine
        struct stat o;
        if (f.used && ::fstat(f.fd, &o) == 0 && o.st_dev == st.st_dev && o.st_ino == st.st_ino)
            return -dos_err_access_denied;
    }
    r = S_ISDIR(st.st_mode) ? ::rmdir(host.c_str()) : ::unlink(host.c_str());
    return r == 0 ? 0 : dos_error_from_errno(errno);
}

int f_truncate(const Machine* m, int handle, long long size) {
    int fd = handle > 2 ? fd_of(m, handle) : -1;
    if (fd < 0) return -dos_err_invalid_handle;
    if (size < 0) return -dos_err_access_denied;
    if (::ftruncate(fd, static_cast<off_t>(size)) == 0) return 0;
    if (errno != EINVAL && errno != EBADF) return dos_error_from_errno(errno);
    // Opened for reading only: the file itself, through the descriptor's name.
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::truncate(self.c_str(), static_cast<off_t>(size)) == 0 ? 0 : dos_error_from_errno(errno);
}

}  // namespace

int fd_of(const Machine* m, int handle) {
    if (handle >= 0 && handle <= 2) return handle;
    OpenFile* f = lookup(host_of(m).files, handle);
    return f ? f->fd : -1;
}

bool opened_through_link(const Machine* m, int handle) {
    OpenFile* f = lookup(host_of(m).files, handle);
    return f && f->link;
}

int dos_error_from_errno(int err) {
    switch (err) {
        case ENOENT:
            return -dos_err_file_not_found;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return -dos_err_path_not_found;
        case EMFILE:
        case ENFILE:
            return -dos_err_too_many_open;
        case ENOMEM:
            return -dos_err_no_memory;
        case EROFS:
            return -dos_err_write_protect;
        case EIO:
            return -dos_err_read_fault;
        default:
            return -dos_err_access_denied;
    }
}

extern const FileOps files_ops = {
    f_open, f_create, f_close, f_read, f_write, f_seek, f_length, f_own_exe_path, f_size_of, f_remove,
    f_truncate,
};

}  // namespace pc::host
