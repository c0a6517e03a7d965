#include "utilities/printspool/printer_out.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/settings.h"

namespace printspool {

void printer_setup(Printer& p) {
    const char* v = pc::setting("PRINTER");
    if (v && v[0] == '|') {
        p.command = true;
        p.target = v + 1;
        return;
    }
    if (!v) {
        const char* home = std::getenv("HOME");
        p.target = std::string(home && *home ? home : ".") + "/PRN.TXT";
    } else {
        p.target = v;
    }
    if (p.target[0] != '/') {
        char wd[PATH_MAX];
        if (::getcwd(wd, sizeof wd)) p.target = std::string(wd) + "/" + p.target;
    }
}

int printer_open(Printer& p) {
    if (!p.command) {
        p.fd = ::open(p.target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        return p.fd >= 0 ? 0 : -1;
    }
    printer_reap(p);
    if (p.child > 0) return 1;
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return -1;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(in[0]);
        ::close(in[1]);
        return -1;
    }
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in[0], 0);
        if (null >= 0) ::dup2(null, 1), ::dup2(null, 2);
        ::execl("/bin/sh", "sh", "-c", p.target.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    p.fd = in[1];
    p.child = pid;
    return 0;
}

long printer_write(Printer& p, const char* buf, long n) {
    ssize_t w = ::write(p.fd, buf, static_cast<size_t>(n));
    if (w >= 0) return w;
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

void printer_close(Printer& p) {
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
}

void printer_reap(Printer& p) {
    if (p.child > 0 && ::waitpid(p.child, nullptr, WNOHANG) != 0) p.child = -1;
}

}  // namespace printspool
