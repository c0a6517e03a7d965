// The printer device of the host, as the setting TOOLKIT_PRINTER names it:
// a file that pages are appended to, or "|command", run by /bin/sh as the
// user wrote it, that receives the pages on its standard input (its own
// output is discarded so that it cannot disturb the screen).  Unset, pages
// are appended to $HOME/PRN.TXT (./PRN.TXT without a home).  A job opens
// at the first write and ends with close, or when the program exits.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "platform/settings.h"

extern char** environ;

namespace pc::host {

static int fd = -1;          // the open job, or -1
static pid_t command = -1;   // the command reading the job, or -1
static bool broken = false;  // the job failed; writes fail until close

static std::string default_path() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "PRN.TXT";
    std::string p = home;
    if (p.back() != '/') p += '/';
    return p + "PRN.TXT";
}

static int start_command(const char* cmd) {
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_adddup2(&acts, pipefd[0], 0);
    posix_spawn_file_actions_addopen(&acts, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"/bin/sh", "-c", cmd, nullptr};
    pid_t pid;
    int err = posix_spawn(&pid, "/bin/sh", &acts, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&acts);
    ::close(pipefd[0]);
    if (err != 0) {
        ::close(pipefd[1]);
        return -1;
    }
    command = pid;
    return pipefd[1];
}

static int prn_close(const Machine*);

static void close_at_exit() {
    prn_close(host_machine());
}

static int open_job() {
    static bool registered = false;
    if (!registered) {
        std::atexit(close_at_exit);
        registered = true;
    }
    const char* dev = setting("PRINTER");
    if (dev && dev[0] == '|') return start_command(dev + 1);
    std::string path = dev ? dev : default_path();
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// A write into a command that ended must fail, not kill the program:
// SIGPIPE is held back and the one the write raised taken away.  Linux
// raises it even for a write that got part of its bytes in first.
static ssize_t write_no_sigpipe(const char* p, size_t n) {
    sigset_t pipe_set, old, pending;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
    sigpending(&pending);
    bool was_pending = sigismember(&pending, SIGPIPE);
    ssize_t w = ::write(fd, p, n);
    int saved = errno;
    sigpending(&pending);
    if (!was_pending && sigismember(&pending, SIGPIPE)) {
        timespec zero{0, 0};
        while (sigtimedwait(&pipe_set, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = saved;
    return w;
}

static int prn_write(const Machine*, const void* buf, int n) {
    if (broken) return -printer_err_write_fault;
    if (fd < 0) {
        fd = open_job();
        if (fd < 0) {
            broken = true;
            return -dos_err_not_ready;
        }
    }
    const char* p = static_cast<const char*>(buf);
    int done = 0;
    while (done < n) {
        ssize_t w = write_no_sigpipe(p + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            broken = true;
            return -printer_err_write_fault;
        }
        done += static_cast<int>(w);
    }
    return n;
}

// Nothing is held in the program: every write reached the file or pipe.
static int prn_flush(const Machine*) {
    return broken ? -printer_err_write_fault : 0;
}

static int prn_close(const Machine*) {
    int rc = broken ? -printer_err_write_fault : 0;
    if (fd >= 0 && ::close(fd) != 0) rc = -printer_err_write_fault;
    fd = -1;
    if (command > 0) {
        int status = 0;
        while (waitpid(command, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) rc = -printer_err_write_fault;
        command = -1;
    }
    broken = false;
    return rc;
}

extern const PrinterOps printer_ops = {prn_write, prn_flush, prn_close};

}  // namespace pc::host
