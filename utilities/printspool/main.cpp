// PRINT: the resident print spooler of the host.  Started (by
// print_spool_install, as PRINT.EXE along the search path) it leaves a
// resident copy serving every later program of the same user on a Unix
// socket in a directory private to that user, and ends once that copy
// listens, or says why it could not.  A second start while one owns the
// queue changes nothing.  print.exe --stop asks the resident copy to end,
// keeping its queue, and returns once it has.
//
// Settings: TOOLKIT_SPOOL_DIR (the one directory of the socket and the
// queue, see platform/spool_wire.h), TOOLKIT_SPOOL_PACE (bytes a second the printer
// takes, 0 for no limit; 2000 when unset), TOOLKIT_PRINTER (the printer
// device, see printer_out.h).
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

#include "platform/escape_text.h"
#include "platform/settings.h"
#include "platform/spool_wire.h"
#include "utilities/printspool/spool_log.h"
#include "utilities/printspool/spool_server.h"
#include "utilities/printspool/help.h"
#include "utilities/printspool/queue_takeover.h"

namespace {

constexpr long default_pace = 2000;
constexpr long pace_max = 100000000;  // 100 MB a second: the sums of the pace stay small

// Every reason names a path or a setting from outside: shown escaped.
int fail(const std::string& why) {
    std::fprintf(stderr, "PRINT: %s\n", pc::escape_text(why, true).c_str());
    return 1;
}

// Everything but the descriptors the resident copy keeps goes; the standard
// handles go to /dev/null so that no terminal or pipe of the starter stays open.
void detach_fds(const int* keep, int n) {
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (null > 2) ::close(null);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        bool kept = false;
        for (int i = 0; i < n; ++i) kept = kept || keep[i] == fd;
        if (!kept) ::close(fd);
    }
}

int listen_on(const std::string& path, std::string& why) {
    sockaddr_un addr;
    int fd = pc::spool_socket(path, &addr);
    if (fd < 0) {
        why = path.size() >= sizeof addr.sun_path
                  ? path + ": too long for a socket's name (at most " +
                        std::to_string(sizeof addr.sun_path - 1) + " bytes)"
                  : std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    ::unlink(path.c_str());  // we hold the lock: a socket left here is stale
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) {
        why = path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// A small file of the queue directory written whole under its name: a new
// file renamed over whatever was there, never followed if it was a link.
void write_anew(int dir_fd, const char* name, const std::string& text) {
    std::string tmp = std::string(name) + ".new";
    ::unlinkat(dir_fd, tmp.c_str(), 0);
    int fd = ::openat(dir_fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
    if (fd < 0) return;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !ok || ::renameat(dir_fd, tmp.c_str(), dir_fd, name) != 0)
        ::unlinkat(dir_fd, tmp.c_str(), 0);
}

// The resident copy's word to the starter: "" when it listens, else why not.
void tell(int fd, const std::string& why) {
    std::string msg = why.empty() ? std::string(1, '\1') : why;
    (void)!::write(fd, msg.data(), msg.size());
    ::close(fd);
}

// How long --stop waits for the resident copy to end its turn and go.
constexpr int stop_wait_ms = 30000;

// print.exe --stop.  The resident copy is the one holding the queue's lock;
// it is asked over its socket, and gone once the lock is free.
int stop_resident() {
    std::string dir, run, why;
    if (pc::spool_queue_dir(dir, false, &why) != 0) return 0;  // none ever ran
    int dir_fd = pc::spool_dir_open(dir, &why);
    if (dir_fd < 0) return fail(why);
    int lk = ::openat(dir_fd, pc::spool_lock_name, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    ::close(dir_fd);
    if (lk < 0 || ::flock(lk, LOCK_EX | LOCK_NB) == 0) return 0;  // none is resident
    std::string sock = pc::spool_run_dir(run, false) == 0 ? run + "/" + pc::spool_socket_name : "";
    std::string live = pc::spool_live_socket(dir);
    bool asked = false;
    for (const std::string& path : {sock, live}) {
        sockaddr_un addr;
        int fd = path.empty() || asked ? -1 : pc::spool_socket(path, &addr);
        if (fd < 0) continue;
        pc::SpoolRequest rq{};
        rq.magic = pc::spool_magic;
        rq.call = pc::spool_call_stop;
        pc::SpoolReply rp{};
        asked = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                pc::spool_peer_is_us(fd) &&
                ::send(fd, &rq, sizeof rq, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof rq) &&
                ::recv(fd, &rp, sizeof rp, 0) == static_cast<ssize_t>(sizeof rp) &&
                rp.magic == pc::spool_magic;
        ::close(fd);
    }
    if (!asked) return fail("the resident spooler does not answer on its socket");
    for (int waited = 0; waited < stop_wait_ms; waited += 10) {
        if (::flock(lk, LOCK_EX | LOCK_NB) == 0) return 0;
        ::usleep(10000);
    }
    return fail("the resident spooler was asked to stop and has not stopped");
}

}  // namespace

int main(int argc, char** argv) {
    if (int st = program_start(argc, argv, print_help); st >= 0) return st;
    if (argc == 2 && std::strcmp(argv[1], "--stop") == 0) return stop_resident();
    if (argc > 1) {
        std::fprintf(stderr, "PRINT: %s: unknown argument (see print.exe --help)\n",
                     pc::escape_text(argv[1], true).c_str());
        return 2;
    }
    std::string dir, run, why;
    if (pc::spool_queue_dir(dir, true, &why) != 0) return fail(why);
    int dir_fd = pc::spool_dir_open(dir, &why);
    if (dir_fd < 0) return fail(why);
    if (pc::spool_run_dir(run, true, &why) != 0) return fail(why);
    std::string sock = run + "/" + pc::spool_socket_name;

    // The lock lives with the queue: of two spoolers of one user (two
    // sessions, two runtime directories) only one owns a queue.
    int lk = ::openat(dir_fd, pc::spool_lock_name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lk < 0) return fail(dir + "/" + pc::spool_lock_name + ": " + std::strerror(errno));
    if (::flock(lk, LOCK_EX | LOCK_NB) != 0) return 0;  // resident already
    // A spooler of an earlier release kept its lock and queue beside the
    // socket: while it lives it is the resident one; once it is gone, its
    // queue is taken over.
    int run_fd = -1;
    if (run != dir) {
        run_fd = pc::spool_dir_open(run, &why);
        if (run_fd < 0) return fail(why);
        if (printspool::runtime_spooler_lives(run_fd)) return 0;
    }

    long pace;
    char bad[160];
    if (pc::setting_number("SPOOL_PACE", 0, pace_max, default_pace, &pace, bad, sizeof bad) != 0)
        return fail(bad);
    printspool::ServerConfig cfg{-1, dir_fd, dir, run_fd, sock, pace, {}};
    // A relative printer file is taken from here, before the copy leaves.
    if (printspool::printer_setup(cfg.printer, why) != 0) return fail(why);
    int ready[2];
    if (::pipe(ready) != 0) return fail(std::strerror(errno));
    pid_t pid = ::fork();
    if (pid < 0) return fail(std::strerror(errno));
    if (pid > 0) {
        ::close(ready[1]);
        ::close(lk);
        std::string word;
        char buf[512];
        ssize_t got;
        while ((got = ::read(ready[0], buf, sizeof buf)) != 0) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            word.append(buf, static_cast<size_t>(got));
        }
        ::waitpid(pid, nullptr, 0);
        if (word == std::string(1, '\1')) return 0;
        return fail(word.empty() ? "the resident part could not start" : word);
    }
    // The resident copy: a session of its own, no terminal, a grandchild so
    // that it can never get one back.
    ::close(ready[0]);
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    ::umask(077);
    int keep[] = {lk, ready[1], dir_fd, run_fd};
    detach_fds(keep, 4);
    if (::chdir("/") != 0) {
        tell(ready[1], std::string("chdir /: ") + std::strerror(errno));
        ::_exit(1);
    }
    cfg.listen_fd = listen_on(sock, why);
    if (cfg.listen_fd < 0) {
        tell(ready[1], why);
        ::_exit(1);
    }
    // Made anew: whatever was there (a number left by a killed spooler, a
    // link) is never written through.
    write_anew(dir_fd, pc::spool_pid_name, std::to_string(::getpid()) + "\n");
    write_anew(dir_fd, pc::spool_where_name, sock + "\n");
    printspool::log_use(dir_fd);
    printspool::server_prepare(cfg);
    tell(ready[1], "");
    int rc = printspool::server_run(cfg);
    ::unlinkat(dir_fd, pc::spool_where_name, 0);
    ::unlinkat(dir_fd, pc::spool_pid_name, 0);
    ::_exit(rc);
}
