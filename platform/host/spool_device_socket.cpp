// The resident spooler's socket: listening, taking connections of this
// user only, one packet a request, and the wait on all of them.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/spool_device.h"
#include "platform/host/spool_socket.h"

namespace pc::spool_device {

int listen_at(const std::string& path, std::string& why) {
    sockaddr_un addr;
    int fd = spool_socket(path, &addr);
    if (fd < 0) {
        why = path.size() >= sizeof addr.sun_path
                  ? path + ": too long for a socket's name (at most " +
                        std::to_string(sizeof addr.sun_path - 1) + " bytes)"
                  : std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    ::unlink(path.c_str());  // the caller holds the lock: a socket left here is stale
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) {
        why = path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

int accept_ours(int listen_fd) {
    int c = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) return -1;
    if (!spool_peer_is_us(c)) {
        ::close(c);
        return -1;
    }
    return c;
}

bool ask(const std::string& path, const void* request, std::size_t n, void* reply,
         std::size_t reply_n) {
    sockaddr_un addr;
    int fd = path.empty() ? -1 : spool_socket(path, &addr);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              spool_peer_is_us(fd) &&
              ::send(fd, request, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n) &&
              ::recv(fd, reply, reply_n, 0) == static_cast<ssize_t>(reply_n);
    ::close(fd);
    return ok;
}

long packet_take(int fd, void* buf, std::size_t n) {
    return ::recv(fd, buf, n, MSG_TRUNC | MSG_DONTWAIT);
}

bool packet_give(int fd, const void* buf, std::size_t n) {
    return ::send(fd, buf, n, MSG_DONTWAIT | MSG_NOSIGNAL) == static_cast<ssize_t>(n);
}

bool file_id(const std::string& path, FileId& id) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    return true;
}

bool same_file(const std::string& path, const FileId& id) {
    FileId now;
    return file_id(path, now) && now.ino == id.ino && now.dev == id.dev;
}

int remove_path(const std::string& path) {
    return ::unlink(path.c_str());
}

int wait_any(std::vector<Wait>& waits, int timeout_ms) {
    std::vector<pollfd> fds;
    fds.reserve(waits.size());
    for (const Wait& w : waits) fds.push_back({w.fd, static_cast<short>(w.out ? POLLOUT : POLLIN), 0});
    int r = ::poll(fds.data(), fds.size(), timeout_ms);
    for (size_t i = 0; i < waits.size(); ++i) {
        short ev = r > 0 ? fds[i].revents : 0;
        waits[i].ready = ev & (waits[i].out ? POLLOUT : POLLIN);
        waits[i].broken = ev & (POLLHUP | POLLERR | POLLNVAL);
    }
    return r;
}

}  // namespace pc::spool_device
