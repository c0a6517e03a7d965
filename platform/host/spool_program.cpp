// Finding and starting the spooler program on the host.  Like DOS, the
// search looks in the current directory first and then along PATH; last it
// looks beside the running program, where the build puts the spooler, so a
// program started from the build directory finds it without PATH set.
// Names are matched as the 8.3 view shows them: a host file "print.exe" is
// PRINT.EXE; a file of another name (a host "print" command) never is.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/dos_path.h"
#include "platform/host/short_names.h"

namespace pc::host {

static bool find_in(const std::string& dir, const char* name, std::string& host) {
    const ShortView* view = short_view_of(dir);
    if (!view) return false;
    int i = view->find(name);
    if (i < 0 || view->entries[static_cast<size_t>(i)].dos != name) return false;
    std::string p = dir + "/" + view->entries[static_cast<size_t>(i)].host;
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    host = p;
    return true;
}

static std::vector<std::string> search_dirs() {
    std::vector<std::string> dirs;
    std::string cwd;
    if (dos_path_to_host(".", cwd) == 0) dirs.push_back(cwd);
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        size_t s = 0;
        while (s <= p.size()) {
            size_t e = p.find(':', s);
            if (e == std::string::npos) e = p.size();
            if (e > s) dirs.push_back(p.substr(s, e - s));
            s = e + 1;
        }
    }
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string exe(self, static_cast<size_t>(n));
        size_t slash = exe.rfind('/');
        if (slash != std::string::npos) dirs.push_back(slash ? exe.substr(0, slash) : "/");
    }
    return dirs;
}

// 0 with the host file of the program `name`, or 2 (file not found).
int spool_program_find(const char* name, std::string& host) {
    for (const std::string& dir : search_dirs())
        if (find_in(dir, name, host)) return 0;
    return 2;
}

// The program-start error number of a failed exec.
static int start_error(int err) {
    switch (err) {
        case ENOENT:
            return 2;
        case E2BIG:
            return 7;
        case ENOMEM:
            return 12;
        default:
            return 8;  // not executable: no permission, no valid binary
    }
}

int spool_program_start(const char* name) {
    std::string host;
    if (spool_program_find(name, host) != 0) return 2;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return 12;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return 12;
    }
    if (pid == 0) {
        char* argv[] = {const_cast<char*>(name), nullptr};
        ::execv(host.c_str(), argv);
        int err = errno;
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(report[1]);
    int err = 0;
    ssize_t got;
    do got = ::read(report[0], &err, sizeof err);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int st;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof err) ? start_error(err) : 0;
}

}  // namespace pc::host
