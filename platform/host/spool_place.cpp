// Where the host's spooler socket lies, the socket itself, and the checks
// that keep it private.
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// The user's home: $HOME, else the password database's entry.
static std::string home_dir() {
    const char* h = std::getenv("HOME");
    if (h && *h == '/') return h;
    passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_dir && *pw->pw_dir == '/' ? pw->pw_dir : "";
}

int spool_dir(std::string& dir, bool create, std::string* why) {
    if (const char* d = setting("SPOOL_DIR")) {
        dir = d;
        // Absolute, so that the resident spooler, which leaves the directory
        // it was started in, finds its socket again.
        char wd[4096];
        if (dir[0] != '/' && ::getcwd(wd, sizeof wd)) dir = std::string(wd) + "/" + dir;
        return dir_private(dir, create, why);
    }
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg == '/' && dir_private(xdg, false, nullptr) == 0) {
        dir = xdg;
        return 0;
    }
    // Not a fixed name in /tmp, which another user could take first: a
    // directory in the user's own home, which no one else can make.
    std::string home = home_dir();
    if (home.empty()) {
        if (why) *why = "no runtime directory and no home directory to keep the spooler in";
        return -1;
    }
    struct stat st;
    if (::stat(home.c_str(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        if (why) *why = home + ": the home directory is not this user's own";
        return -1;
    }
    dir = (home == "/" ? "" : home) + "/.toolkit-spool";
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
