// The resident spooler as a process: its split from the program that
// started it, the signals that end it, the printer command's process
// group, the pipes to that command, and the clocks.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/spawn.h"
#include "platform/host/spool_device.h"

namespace pc::spool_device {

// Everything but the descriptors the resident copy keeps goes; the standard
// handles go to /dev/null so that no terminal or pipe of the starter stays open.
static void detach_fds(const int* keep, int n) {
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

int resident_fork(const int* keep, int n, int* word) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid < 0) {
        int err = errno;
        ::close(ready[0]);
        ::close(ready[1]);
        errno = err;
        return -1;
    }
    if (pid > 0) {
        ::close(ready[1]);
        *word = ready[0];
        return static_cast<int>(pid);
    }
    // The resident copy: a session of its own, no terminal, a grandchild so
    // that it can never get one back.
    ::close(ready[0]);
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    ::umask(077);
    int kept[16];
    int k = 0;
    for (int i = 0; i < n && k < 15; ++i) kept[k++] = keep[i];
    kept[k++] = ready[1];
    detach_fds(kept, k);
    *word = ready[1];
    if (::chdir("/") != 0) {
        resident_tell(ready[1], std::string("chdir /: ") + std::strerror(errno));
        ::_exit(1);
    }
    return 0;
}

std::string resident_word(int word, int pid) {
    std::string text;
    char buf[512];
    ssize_t got;
    while ((got = ::read(word, buf, sizeof buf)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buf, static_cast<size_t>(got));
    }
    ::close(word);
    ::waitpid(pid, nullptr, 0);
    return text;
}

void resident_tell(int word, const std::string& why) {
    // One byte 1 for "it listens": a reason is never that.
    std::string msg = why.empty() ? std::string(1, '\1') : why;
    (void)!::write(word, msg.data(), msg.size());
    ::close(word);
}

void resident_end(int status) {
    ::_exit(status);
}

int process_id() {
    return static_cast<int>(::getpid());
}

// Set by SIGTERM and SIGINT: the one thing a signal handler may do.
static volatile sig_atomic_t stop_flag = 0;

static void on_stop(int) {
    stop_flag = 1;
}

void stop_on_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
}

bool stop_signalled() {
    return stop_flag != 0;
}

int group_start(const char* command, int in, int err, const char* const* env) {
    const char* argv[] = {"sh", "-c", command, nullptr};
    pc::host::Spawn sp{"/bin/sh", argv};
    sp.env = env;
    sp.fds[0] = in;
    sp.fds[1] = pc::host::spawn_null;
    sp.fds[2] = err;
    sp.own_group = true;
    return pc::host::spawn(sp);
}

void group_kill(int pid) {
    // The number stays taken while any member lives, so it names no one else.
    ::kill(-pid, SIGKILL);
}

bool child_ended(int pid, ChildEnd* end) {
    int st;
    if (::waitpid(pid, &st, WNOHANG) != pid) return false;
    if (end) {
        end->exited = WIFEXITED(st);
        end->status = WIFEXITED(st) ? WEXITSTATUS(st) : 0;
        end->signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    }
    return true;
}

int pipe_make(int fds[2]) {
    return ::pipe2(fds, O_CLOEXEC);
}

void set_nonblocking(int fd) {
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
}

int bytes_unread(int fd) {
    int n = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &n) != 0) return 0;
    return n;
}

std::string work_dir() {
    char wd[4096];
    return ::getcwd(wd, sizeof wd) ? std::string(wd) : std::string();
}

long long steady_ms() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

long long calendar_s() {
    return static_cast<long long>(::time(nullptr));
}

std::string log_stamp() {
    char text[64];
    time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    size_t k = ::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
    return std::string(text, k);
}

void pause_ms(int ms) {
    ::usleep(static_cast<useconds_t>(ms) * 1000);
}

}  // namespace pc::spool_device
