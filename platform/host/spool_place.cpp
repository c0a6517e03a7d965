// Where the host's spooler socket lies, and the checks that keep it private.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/spool_wire.h"
#include "platform/settings.h"

namespace pc::host {

static int dir_private(const std::string& dir, bool create, std::string* why) {
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || !create || ::mkdir(dir.c_str(), 0700) != 0 ||
            ::lstat(dir.c_str(), &st) != 0) {
            if (why) *why = dir + ": " + std::strerror(errno);
            return -1;
        }
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        if (why) *why = dir + ": not a private directory of this user";
        return -1;
    }
    return 0;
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
    dir = "/tmp/toolkit-spool-" + std::to_string(::geteuid());
    return dir_private(dir, create, why);
}

}  // namespace pc::host
