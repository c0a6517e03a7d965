// Where the host's spooler lives, the socket itself, and the checks that
// keep it private.  The socket belongs with the live process, in the
// user's runtime directory; the queue (its lock, index, copies and log)
// belongs on a disk, in the user's state directory, so that it outlives a
// logout and a restart of the machine.
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/spool_socket.h"
#include "platform/settings.h"
#include "platform/spool_wire.h"

namespace pc {

static bool private_to_us(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

static int dir_private(const std::string& dir, bool create, std::string* why) {
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || !create || ::mkdir(dir.c_str(), 0700) != 0 ||
            ::lstat(dir.c_str(), &st) != 0) {
            if (why) *why = dir + ": " + std::strerror(errno);
            return -1;
        }
    }
    if (!private_to_us(st)) {
        if (why) *why = dir + ": not a private directory of this user";
        return -1;
    }
    return 0;
}

// The user's home ("" for "/"): $HOME, else the password database's
// entry.  -1 with why when there is none, or it is not the user's own and
// closed to other writers.
static int own_home(std::string& home, std::string* why) {
    const char* h = std::getenv("HOME");
    passwd* pw = h && *h == '/' ? nullptr : ::getpwuid(::geteuid());
    home = h && *h == '/' ? h : pw && pw->pw_dir && *pw->pw_dir == '/' ? pw->pw_dir : "";
    if (home.empty()) {
        if (why) *why = "no runtime directory and no home directory to keep the spooler in";
        return -1;
    }
    struct stat st;
    if (::stat(home.c_str(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        if (why) *why = home + ": the home directory is not this user's own";
        return -1;
    }
    if (home == "/") home.clear();
    return 0;
}

// TOOLKIT_SPOOL_DIR made absolute, so that the resident spooler, which
// leaves the directory it was started in, finds it again; "" when unset.
static std::string one_place() {
    const char* d = setting("SPOOL_DIR");
    if (!d) return "";
    std::string dir = d;
    char wd[4096];
    if (dir[0] != '/' && ::getcwd(wd, sizeof wd)) dir = std::string(wd) + "/" + dir;
    return dir;
}

int spool_run_dir(std::string& dir, bool create, std::string* why) {
    dir = one_place();
    if (!dir.empty()) return dir_private(dir, create, why);
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg == '/' && dir_private(xdg, false, nullptr) == 0) {
        dir = xdg;
        return 0;
    }
    // Not a fixed name in /tmp, which another user could take first: a
    // directory in the user's own home, which no one else can make.
    std::string home;
    if (own_home(home, why) != 0) return -1;
    dir = home + "/.toolkit-spool";
    return dir_private(dir, create, why);
}

// Makes the missing directories of an absolute path, each with mode 0700
// (as the directories of a user's state are made); the last one is checked
// by the caller.
static void make_parents(const std::string& dir) {
    for (size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1))
        ::mkdir(dir.substr(0, at).c_str(), 0700);
}

int spool_queue_dir(std::string& dir, bool create, std::string* why) {
    dir = one_place();
    if (!dir.empty()) return dir_private(dir, create, why);
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') {
        dir = std::string(state) + "/toolkit-spool";
    } else {
        std::string home;
        if (own_home(home, why) != 0) return -1;
        dir = home + "/.local/state/toolkit-spool";
    }
    if (create) make_parents(dir);
    return dir_private(dir, create, why);
}

int spool_dir_open(const std::string& dir, std::string* why) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (why) *why = dir + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return -1;
    }
    if (!private_to_us(st)) {
        if (why) *why = dir + ": not a private directory of this user";
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string spool_live_socket(const std::string& queue_dir) {
    int dir = spool_dir_open(queue_dir);
    if (dir < 0) return "";
    int fd = ::openat(dir, spool_where_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    ::close(dir);
    if (fd < 0) return "";
    char buf[sizeof(sockaddr_un::sun_path) + 1];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n <= 1 || buf[n - 1] != '\n' || buf[0] != '/') return "";
    std::string path(buf, static_cast<size_t>(n - 1));
    if (path.find('\0') != std::string::npos) return "";
    // Its directory must be as private as the one the socket is looked for in.
    std::string sock_dir = path.substr(0, path.rfind('/'));
    if (dir_private(sock_dir.empty() ? "/" : sock_dir, false, nullptr) != 0) return "";
    return path;
}

int spool_socket(const std::string& path, sockaddr_un* addr) {
    *addr = sockaddr_un{};
    addr->sun_family = AF_UNIX;
    if (path.size() >= sizeof addr->sun_path) return -1;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
}

bool spool_peer_is_us(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

}  // namespace pc
