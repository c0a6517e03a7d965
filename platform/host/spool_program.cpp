// Finding and starting the spooler program on the host (through the
// host's one starter, platform/host/spawn.h).  The search looks
// in the current directory, then beside the running program (where the
// build puts the spooler, so a program started from the build directory
// finds it without PATH set), then along PATH.  Names are matched as the
// 8.3 view shows them: a host file "print.exe" is PRINT.EXE; a file of
// another name (a host "print" command) never is.
//
// A program found is run only when it and every directory above it belong
// to this user or to root and no one else may write them: in a directory
// that others can write (/tmp), anyone could have put it there.  Above the
// program's own directory a sticky one (/tmp itself) is allowed, since no
// one else may rename or remove what this user or root made in it.  One that
// fails the rule is passed over, with a word on the error output when the
// spooler is being started.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/escape_text.h"
#include "platform/host/dos_path.h"
#include "platform/host/short_names.h"
#include "platform/host/spawn.h"
#include "platform/process.h"
#include "platform/spool.h"

namespace pc::host {

// Empty when the file may be run; else why not.
static std::string untrusted(const std::string& file) {
    char real[PATH_MAX];
    if (!::realpath(file.c_str(), real)) return std::strerror(errno);
    std::string p = real;
    for (int depth = 0;; ++depth) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) return p + ": " + std::strerror(errno);
        if (st.st_uid != 0 && st.st_uid != ::geteuid()) return p + " belongs to another user";
        bool sticky_above = depth >= 2 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !sticky_above)
            return p + " may be written by other users";
        if (p == "/") return "";
        size_t slash = p.rfind('/');
        p = slash == 0 ? "/" : p.substr(0, slash);
    }
}

static bool find_in(ShortCache& names, const std::string& dir, const char* name, std::string& host,
                    bool report) {
    const ShortView* view = short_view_of(names, dir);
    if (!view) return false;
    int i = view->find(name);
    if (i < 0 || std::strcmp(view->dos(static_cast<size_t>(i)), name) != 0) return false;
    std::string p = dir + "/" + std::string(view->host(static_cast<size_t>(i)));
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::string why = untrusted(p);
    if (!why.empty()) {
        if (report)
            std::fprintf(stderr, "%s: not run, %s.\n", escape_text(p, true).c_str(),
                         escape_text(why, true).c_str());
        return false;
    }
    host = p;
    return true;
}

static std::vector<std::string> search_dirs() {
    std::vector<std::string> dirs;
    std::string cwd;
    if (dos_path_to_host(".", cwd) == 0) dirs.push_back(cwd);
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string exe(self, static_cast<size_t>(n));
        size_t slash = exe.rfind('/');
        if (slash != std::string::npos) dirs.push_back(slash ? exe.substr(0, slash) : "/");
    }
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
    return dirs;
}

// 0 with the host file of the program `name`, or -start_err_not_found.
// With report, each program passed over as untrusted is named on the error
// output.
int spool_program_find(const char* name, std::string& host, bool report) {
    ShortCache names;
    for (const std::string& dir : search_dirs())
        if (find_in(names, dir, name, host, report)) return 0;
    return -start_err_not_found;
}

int spool_program_install(const char* name) {
    std::string host;
    if (int r = spool_program_find(name, host, true); r != 0) return r;
    // Under its DOS name, as DOS would start it; by the host path found,
    // never looked up again.
    const char* argv[] = {name, nullptr};
    int r = spawn_wait(Spawn{host.c_str(), argv});
    return r < 0 ? r : 0;
}

}  // namespace pc::host
