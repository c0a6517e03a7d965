// PRINT: the resident print spooler of the host.  Started (by
// print_spool_install, as PRINT.EXE along the search path) it leaves a
// resident copy serving every later program of the same user on a Unix
// socket in a directory private to that user, and ends as soon as that copy
// listens.  A second start while one is resident changes nothing.
//
// Settings: TOOLKIT_SPOOL_DIR (the socket's directory, see platform/spool_wire.h),
// TOOLKIT_SPOOL_PACE (bytes a second the printer takes, 0 for no limit;
// 2000 when unset), TOOLKIT_PRINTER (the printer device, see printer_out.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/spool_wire.h"
#include "platform/settings.h"
#include "utilities/printspool/spool_server.h"
#include "utilities/printspool/help.h"

namespace {

constexpr long default_pace = 2000;
constexpr long pace_max = 100000000;  // 100 MB a second: the sums of the pace stay small

int fail(const std::string& why) {
    std::fprintf(stderr, "PRINT: %s\n", why.c_str());
    return 1;
}

// Everything but the descriptors the resident copy keeps goes; the standard
// handles go to /dev/null so that no terminal or pipe of the starter stays open.
void detach_fds(int keep1, int keep2) {
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (null > 2) ::close(null);
    }
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep1 && fd != keep2) ::close(fd);
}

int listen_on(const std::string& path) {
    sockaddr_un addr;
    int fd = pc::spool_socket(path, &addr);
    if (fd < 0) return -1;
    ::unlink(path.c_str());  // we hold the lock: a socket left here is stale
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    if (int st = program_start(argc, argv, print_help); st >= 0) return st;
    std::string dir, why;
    if (pc::spool_dir(dir, true, &why) != 0) return fail(why);
    std::string sock = dir + "/" + pc::spool_socket_name;
    std::string lock = dir + "/" + pc::spool_lock_name;
    std::string pidf = dir + "/" + pc::spool_pid_name;

    int lk = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lk < 0) return fail(lock + ": " + std::strerror(errno));
    if (::flock(lk, LOCK_EX | LOCK_NB) != 0) return 0;  // resident already

    long pace;
    char bad[160];
    if (pc::setting_number("SPOOL_PACE", 0, pace_max, default_pace, &pace, bad, sizeof bad) != 0)
        return fail(bad);
    printspool::ServerConfig cfg{-1, sock, pace, {}};
    printspool::printer_setup(cfg.printer);  // a relative file name is taken from here
    int ready[2];
    if (::pipe(ready) != 0) return fail(std::strerror(errno));
    pid_t pid = ::fork();
    if (pid < 0) return fail(std::strerror(errno));
    if (pid > 0) {
        ::close(ready[1]);
        ::close(lk);
        char ok = 0;
        ssize_t got;
        do got = ::read(ready[0], &ok, 1);
        while (got < 0 && errno == EINTR);
        ::waitpid(pid, nullptr, 0);
        return got == 1 && ok == 1 ? 0 : fail("the resident part could not start");
    }
    // The resident copy: a session of its own, no terminal, a grandchild so
    // that it can never get one back.
    ::close(ready[0]);
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    ::umask(077);
    detach_fds(lk, ready[1]);
    if (::chdir("/") != 0) ::_exit(1);
    cfg.listen_fd = listen_on(sock);
    if (cfg.listen_fd < 0) ::_exit(1);
    if (FILE* f = std::fopen(pidf.c_str(), "w")) {
        std::fprintf(f, "%ld\n", static_cast<long>(::getpid()));
        std::fclose(f);
    }
    char ok = 1;
    (void)!::write(ready[1], &ok, 1);
    ::close(ready[1]);
    int rc = printspool::server_run(cfg);
    ::unlink(pidf.c_str());
    ::_exit(rc);
}
