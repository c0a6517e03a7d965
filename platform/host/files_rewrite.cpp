// Rewriting a file that may not be written in place: the running program's
// executable.  DOS lets a program write into its own .EXE; Linux refuses (or,
// where it allows it, the running image could change under the program).
// So the file is copied beside itself, the copy is written, and on close one
// rename puts it in place: killed at any moment, the directory holds the old
// file or the new one, whole, and never a mix.
//
// The copy is a hidden file named after the target (".<first 64 bytes of
// the name>~<hash of the whole name>.<6 random characters>", well inside
// the 255-byte limit of a name) and its writer holds a lock on it until it
// is renamed.  A copy left by a killed run never replaces anything; the next
// rewrite of the same file removes every such copy whose lock it can take,
// never the copy of a run still writing.
//
// The copy keeps the file's mode, owner and group; where the owner and
// group cannot be kept, the rewrite is refused rather than giving the
// program to another user.  A hard link to the old file keeps the old bytes.
//
// The setting TOOLKIT_FAULT_REWRITE=n ends the program with SIGKILL at step
// n of a rewrite (1 halfway through the copy, 2 after the copy, 3 before the
// rename, 4 after it), so tests can prove that claim.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/files_host.h"
#include "platform/settings.h"

namespace pc::host {

namespace {

void fault_point(FilesState& files, int step) {
    int& fault = files.rewrite_fault;
    if (fault < 0) {
        long step_set;
        char why[160];
        if (setting_number("FAULT_REWRITE", 0, 4, 0, &step_set, why, sizeof why) != 0)
            std::fprintf(stderr, "%s\n", why);  // refused: no fault point
        fault = static_cast<int>(step_set);
    }
    if (fault == step) ::raise(SIGKILL);
}

// The failures of a copy that mean the disk is full, as DOS's write fault.
bool no_room(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

int copy_all(FilesState& files, int from, int to) {
    std::vector<char> buf(1 << 16);
    bool halfway = false;
    for (;;) {
        ssize_t r = ::read(from, buf.data(), buf.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -dos_err_read_fault;
        if (r == 0) return 0;
        for (ssize_t done = 0; done < r;) {
            ssize_t w = ::write(to, buf.data() + done, static_cast<size_t>(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && no_room(errno)) return -dos_err_write_fault;
            if (w <= 0) return -dos_err_access_denied;
            done += w;
        }
        if (!halfway) {
            halfway = true;
            fault_point(files, 1);
        }
    }
}

// The part of a copy's name that tells whose copy it is: ".", the first 64
// bytes of the name, "~" and a hash of the whole name (FNV-1a, 64 bits).
std::string copy_stem(const std::string& name) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return "." + name.substr(0, 64) + "~" + hex + ".";
}

// Removes the copies of dir that an ended rewrite of the same name left:
// plain files named stem + 6 characters, of this user or of the file's
// owner (whom a copy belongs to once its owner is set), whose lock no run
// holds.  The lock is taken before the name is removed, and a writer checks
// after taking its own lock that its copy still has a name, so a copy just
// made is never lost.
void remove_stale_copies(const std::string& dir, const std::string& stem, uid_t owner) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* d = ::fdopendir(::dup(dfd));
    if (!d) {
        ::close(dfd);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (std::strlen(n) != stem.size() + 6 || std::strncmp(n, stem.c_str(), stem.size()) != 0)
            continue;
        int fd = ::openat(dfd, n, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st, now;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_uid == ::geteuid() || st.st_uid == owner) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, n, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev)
            ::unlinkat(dfd, n, 0);
        ::close(fd);
    }
    ::closedir(d);
    ::close(dfd);
}

// A new copy of its own, locked and still named; the descriptor or a
// negative DOS error.
int make_copy(std::string& temp, const std::string& dir, const std::string& stem) {
    for (int tries = 0; tries < 8; ++tries) {
        temp = dir + "/" + stem + "XXXXXX";
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return no_room(errno) ? -dos_err_write_fault : -dos_err_access_denied;
        struct stat st;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);  // taken for a stale copy and removed meanwhile: another name
    }
    return -dos_err_access_denied;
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

int rewrite_begin(FilesState& files, const std::string& target, bool truncate, Rewrite& rw) {
    int src = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (src < 0) return dos_error_from_errno(errno);
    struct stat st;
    if (::fstat(src, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(src);
        return -dos_err_access_denied;
    }
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash);
    if (dir.empty()) dir = "/";
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string stem = copy_stem(name);
    remove_stale_copies(dir, stem, st.st_uid);
    std::string temp;
    int fd = make_copy(temp, dir, stem);
    if (fd < 0) {
        ::close(src);
        return fd;
    }
    int r = truncate ? 0 : copy_all(files, src, fd);
    ::close(src);
    // Owner and group first: a change of owner clears the set-id bits.
    struct stat made;
    if (r == 0 && (::fchown(fd, st.st_uid, st.st_gid) != 0 || ::fstat(fd, &made) != 0 ||
                   made.st_uid != st.st_uid || made.st_gid != st.st_gid))
        r = -dos_err_access_denied;
    if (r == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) r = -dos_err_access_denied;
    if (r == 0 && ::lseek(fd, 0, SEEK_SET) != 0) r = -dos_err_access_denied;
    if (r != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    fault_point(files, 2);
    rw.target = target;
    rw.temp = temp;
    return fd;
}

int rewrite_finish(FilesState& files, int fd, Rewrite& rw) {
    // Renamed while still open, so that its lock holds until it has taken
    // the file's place.
    int r = 0;
    if (::fsync(fd) != 0) r = no_room(errno) ? -dos_err_write_fault : -dos_err_access_denied;
    fault_point(files, 3);
    if (r == 0 && ::rename(rw.temp.c_str(), rw.target.c_str()) != 0) r = -dos_err_access_denied;
    if (r == 0) fault_point(files, 4);
    if (::close(fd) != 0 && r == 0) r = -dos_err_write_fault;
    if (r != 0) ::unlink(rw.temp.c_str());
    return r;
}

}  // namespace pc::host
