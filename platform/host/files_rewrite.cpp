// Rewriting a file that may not be written in place: the running program's
// executable.  DOS lets a program write into its own .EXE; Linux refuses (or,
// where it allows it, the running image could change under the program).
// So the file is copied beside itself, the copy is written, and on close one
// rename puts it in place: killed at any moment, the directory holds the old
// file or the new one, whole, and never a mix.  A copy left by a killed run
// is a hidden file of its own name and never replaces anything.
//
// The setting TOOLKIT_FAULT_REWRITE=n ends the program with SIGKILL at step
// n of a rewrite (1 halfway through the copy, 2 after the copy, 3 before the
// rename, 4 after it), so tests can prove that claim.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/host/files_host.h"
#include "platform/settings.h"

namespace pc::host {

namespace {

void fault_point(int step) {
    static int fault = -1;
    if (fault < 0) {
        long step_set;
        char why[160];
        if (setting_number("FAULT_REWRITE", 0, 4, 0, &step_set, why, sizeof why) != 0)
            std::fprintf(stderr, "%s\n", why);  // refused: no fault point
        fault = static_cast<int>(step_set);
    }
    if (fault == step) ::raise(SIGKILL);
}

bool copy_all(int from, int to) {
    static char buf[1 << 16];
    bool halfway = false;
    for (;;) {
        ssize_t r = ::read(from, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) return true;
        for (ssize_t done = 0; done < r;) {
            ssize_t w = ::write(to, buf + done, static_cast<size_t>(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
        if (!halfway) {
            halfway = true;
            fault_point(1);
        }
    }
}

}  // namespace

bool is_own_executable(const std::string& host) {
    struct stat own, st;
    if (::stat("/proc/self/exe", &own) != 0 || ::stat(host.c_str(), &st) != 0) return false;
    if (own.st_dev == st.st_dev && own.st_ino == st.st_ino) return true;
    // Once replaced, the running image is the old file; the name is still ours.
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return false;
    buf[n] = 0;
    std::string self = buf;
    const std::string deleted = " (deleted)";
    if (self.size() > deleted.size() &&
        self.compare(self.size() - deleted.size(), deleted.size(), deleted) == 0)
        self.resize(self.size() - deleted.size());
    char* real = ::realpath(host.c_str(), nullptr);
    bool same = real && self == real;
    std::free(real);
    return same;
}

int rewrite_begin(const std::string& target, bool truncate, Rewrite& rw) {
    int src = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (src < 0) return dos_error_from_errno(errno);
    struct stat st;
    if (::fstat(src, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(src);
        return -dos_err_access_denied;
    }
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = dir + "/." + name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        ::close(src);
        return -dos_err_access_denied;  // the directory is not writable
    }
    bool ok = (truncate || copy_all(src, fd)) && ::fchmod(fd, st.st_mode & 07777) == 0;
    if (ok && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Another owner cannot be kept by an ordinary user; the mode is.
    }
    ::close(src);
    if (!ok || ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return -dos_err_access_denied;
    }
    fault_point(2);
    rw.target = target;
    rw.temp = temp;
    return fd;
}

int rewrite_finish(int fd, Rewrite& rw) {
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    fault_point(3);
    if (ok && ::rename(rw.temp.c_str(), rw.target.c_str()) == 0) {
        fault_point(4);
        return 0;
    }
    ::unlink(rw.temp.c_str());
    return -dos_err_access_denied;
}

}  // namespace pc::host
