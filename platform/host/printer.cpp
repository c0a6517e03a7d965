// The printer device of the host (see printer_device.h) and the printer of
// a program: a command's own output is discarded so that it cannot disturb
// the screen.  A job opens at the first write and ends with close, or when
// the program exits.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/host/host_state.h"
#include "platform/host/printer_device.h"
#include "platform/host/spawn.h"
#include "platform/settings.h"

namespace pc::host {

static std::string default_path() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "PRN.TXT";
    std::string p = home;
    if (p.back() != '/') p += '/';
    return p + "PRN.TXT";
}

int printer_device(PrinterDevice& dev, std::string& why) {
    std::string name = std::string(setting_prefix) + "PRINTER";
    const char* v = std::getenv(name.c_str());
    dev = PrinterDevice{};
    if (!v) {
        dev.target = default_path();
        return 0;
    }
    if (!*v) {
        why = name + " is empty: set it to a file, or to |command, or unset it for ~/PRN.TXT";
        return -1;
    }
    if (v[0] == '|') {
        dev.command = true;
        dev.target = v + 1;
        if (dev.target.find_first_not_of(" \t") == std::string::npos) {
            why = name + ": no command after '|'";
            return -1;
        }
        return 0;
    }
    dev.target = v;
    return 0;
}

// The directory the file's name is in, opened for its owner and mode.
static int parent_open(const std::string& path, std::string& base) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
    return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int printer_file_open(const std::string& path, bool nonblock, std::string& why) {
    std::string base;
    int dir = parent_open(path, base);
    if (dir < 0 || base.empty()) {
        int err = dir < 0 ? errno : EISDIR;
        why = path + ": " + std::strerror(err);
        if (dir >= 0) ::close(dir);
        errno = err;
        return -1;
    }
    // What the kernel's protected_regular and protected_fifos refuse,
    // whatever the machine's setting: looked at before the open, so that
    // the answer is this one even where the kernel refuses the open, and
    // again on what was opened, in case the name changed hands between.
    struct stat ds{}, fs{};
    bool shared = ::fstat(dir, &ds) == 0 && (ds.st_mode & (S_IWGRP | S_IWOTH));
    auto placed = [&](const struct stat& st) {
        return shared && (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)));
    };
    auto refuse = [&](const struct stat& st) {
        why = path + ": " +
              (st.st_uid != ::geteuid() ? "belongs to another user" : "may be written by other users") +
              ", in a directory others may write; not used (" + setting_prefix +
              "PRINTER: choose a file in a private directory)";
        errno = EACCES;
        return -1;
    };
    if (::fstatat(dir, base.c_str(), &fs, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(fs.st_mode) &&
        placed(fs)) {
        ::close(dir);
        return refuse(fs);
    }
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int f = ::openat(dir, base.c_str(), flags | (nonblock ? O_NONBLOCK : 0), 0600);
    int err = errno;
    ::close(dir);
    if (f < 0) {
        why = path + ": " + (err == ELOOP ? "a symbolic link, not followed" : std::strerror(err)) +
              " (" + setting_prefix + "PRINTER)";
        errno = err;
        return -1;
    }
    if (shared && (::fstat(f, &fs) != 0 || placed(fs))) {
        ::close(f);
        return refuse(fs);
    }
    return f;
}

static int start_command(PrinterState& p, const char* cmd) {
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    const char* argv[] = {"/bin/sh", "-c", cmd, nullptr};
    Spawn sp{"/bin/sh", argv};
    sp.fds[0] = pipefd[0];
    sp.fds[1] = spawn_null;
    int pid = spawn(sp);
    ::close(pipefd[0]);
    if (pid < 0) {
        ::close(pipefd[1]);
        return -1;
    }
    p.command = pid;
    return pipefd[1];
}

// The job ends with close, or when the machine ends (host_machine.h).
static int open_job(PrinterState& p) {
    PrinterDevice dev;
    std::string why;
    if (printer_device(dev, why) != 0) return -1;
    if (dev.command) return start_command(p, dev.target.c_str());
    return printer_file_open(dev.target, false, why);
}

// A write into a command that ended must fail, not kill the program:
// SIGPIPE is held back and the one the write raised taken away.  Linux
// raises it even for a write that got part of its bytes in first.
static ssize_t write_no_sigpipe(int fd, const char* p, size_t n) {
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

static int prn_write(const Machine* m, const void* buf, int n) {
    PrinterState& job = host_of(m).printer;
    if (job.broken) return -printer_err_write_fault;
    if (job.fd < 0) {
        job.fd = open_job(job);
        if (job.fd < 0) {
            job.broken = true;
            return -dos_err_not_ready;
        }
    }
    const char* p = static_cast<const char*>(buf);
    int done = 0;
    while (done < n) {
        ssize_t w = write_no_sigpipe(job.fd, p + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            job.broken = true;
            return -printer_err_write_fault;
        }
        done += static_cast<int>(w);
    }
    return n;
}

// Nothing is held in the program: every write reached the file or pipe.
static int prn_flush(const Machine* m) {
    return host_of(m).printer.broken ? -printer_err_write_fault : 0;
}

static int prn_close(const Machine* m) {
    PrinterState& job = host_of(m).printer;
    int rc = job.broken ? -printer_err_write_fault : 0;
    if (job.fd >= 0 && ::close(job.fd) != 0) rc = -printer_err_write_fault;
    job.fd = -1;
    if (job.command > 0) {
        int status = 0;
        while (waitpid(job.command, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) rc = -printer_err_write_fault;
        job.command = -1;
    }
    job.broken = false;
    return rc;
}

extern const PrinterOps printer_ops = {prn_write, prn_flush, prn_close};

}  // namespace pc::host
