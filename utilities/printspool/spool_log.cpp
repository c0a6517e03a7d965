/*
 * Appends dated lines to a log file, opening and closing it for each line, in the directory given
 * to log_use; until that call, lines are dropped.
 */
#include "utilities/printspool/spool_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/spool_wire.h"

namespace printspool {

static int dir = -1;
constexpr off_t log_max = 1 << 20;

void log_use(int dir_fd) {
    dir = dir_fd;
}

void log_line(const char* fmt, ...) {
    if (dir < 0) return;
    char text[1024];
    time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    size_t k = ::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
    va_list ap;
    va_start(ap, fmt);
    // The stamp takes 20 bytes, leaving room for 1002 characters; longer text is cut, but the
    // newline is added afterwards and survives.
    std::vsnprintf(text + k, sizeof text - k - 1, fmt, ap);
    va_end(ap);
    std::string line = text;
    line += '\n';
    struct stat st;
    // The size is checked before the append, so the log can pass log_max by a line; the rename
    // replaces an earlier .old.
    if (::fstatat(dir, pc::spool_log_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_size > log_max) {
        std::string old = std::string(pc::spool_log_name) + ".old";
        ::renameat(dir, pc::spool_log_name, dir, old.c_str());
    }
    // O_NONBLOCK makes opening a FIFO without a reader fail instead of waiting.
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::openat(dir, pc::spool_log_name, flags, 0600);
    if (fd < 0 && errno == ELOOP) {  // a link is replaced, never followed
        ::unlinkat(dir, pc::spool_log_name, 0);
        fd = ::openat(dir, pc::spool_log_name, flags | O_EXCL, 0600);
    }
    if (fd < 0) return;
    (void)!::write(fd, line.data(), line.size());
    ::close(fd);
}

}  // namespace printspool
