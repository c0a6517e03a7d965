// Console of the host: the process's real standard handles.  Single keys
// come from the controlling terminal in raw mode; line input is edited on the
// terminal like DOS function 0Ah, or read from standard input when that is
// not a terminal.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console_common.h"
#include "platform/host/host.h"

namespace pc::host {

static int con_write(int handle, const char* s, int n) {
    int done = 0;
    while (done < n) {
        ssize_t w = ::write(handle, s + done, static_cast<size_t>(n - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return -5;  // access denied: the nearest DOS code for a failed write
        }
        done += static_cast<int>(w);
    }
    return n;
}

// The terminal that single keys come from: /dev/tty, else a terminal stdin.
static int key_fd() {
    static int fd = -2;
    if (fd == -2) {
        fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) fd = ::isatty(0) ? 0 : -1;
    }
    return fd;
}

static bool wait_readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

static int read_byte(int fd) {
    unsigned char c;
    for (;;) {
        ssize_t r = ::read(fd, &c, 1);
        if (r == 1) return c;
        if (r < 0 && errno == EINTR) continue;
        return -1;
    }
}

// Scan code of the key a terminal escape sequence stands for, or 0.
static int sequence_scan(const char* seq) {
    struct Map {
        const char* seq;
        int scan;
    };
    static const Map map[] = {
        {"[A", 0x48},   {"[B", 0x50},   {"[C", 0x4D},   {"[D", 0x4B},   {"[H", 0x47},
        {"[F", 0x4F},   {"OA", 0x48},   {"OB", 0x50},   {"OC", 0x4D},   {"OD", 0x4B},
        {"OH", 0x47},   {"OF", 0x4F},   {"OP", 0x3B},   {"OQ", 0x3C},   {"OR", 0x3D},
        {"OS", 0x3E},   {"[2~", 0x52},  {"[3~", 0x53},  {"[5~", 0x49},  {"[6~", 0x51},
        {"[1~", 0x47},  {"[4~", 0x4F},  {"[15~", 0x3F}, {"[17~", 0x40}, {"[18~", 0x41},
        {"[19~", 0x42}, {"[20~", 0x43}, {"[21~", 0x44},
    };
    for (const Map& m : map) {
        const char* a = m.seq;
        const char* b = seq;
        while (*a && *a == *b) ++a, ++b;
        if (!*a && !*b) return m.scan;
    }
    return 0;
}

static int pending_scan = -1;  // second half of an extended key

static int con_key_no_echo() {
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    if (before_wait) before_wait();
    int fd = key_fd();
    if (fd < 0) return read_byte(0);
    RawMode raw(fd);
    int c = read_byte(fd);
    if (c != 0x1B || !wait_readable(fd, 30)) return c;
    // An escape sequence: gather it and hand back its key as DOS does.
    char seq[8];
    int n = 0;
    while (n < 7 && wait_readable(fd, 5)) {
        int b = read_byte(fd);
        if (b < 0) break;
        seq[n++] = static_cast<char>(b);
        if (n > 1 && ((b >= 'A' && b <= 'Z') || b == '~')) break;
    }
    seq[n] = 0;
    int scan = sequence_scan(seq);
    if (scan == 0) return 0x1B;
    pending_scan = scan;
    return 0;
}

static int con_key_ready() {
    if (pending_scan >= 0) return 1;
    int fd = key_fd();
    return wait_readable(fd < 0 ? 0 : fd, 0) ? 1 : 0;
}

// Line input from a pipe or file: one line, at most max characters kept.
static int read_line_plain(char* buf, int max) {
    int n = 0;
    int c;
    bool any = false;
    while ((c = read_byte(0)) >= 0) {
        any = true;
        if (c == '\n') break;
        if (c == '\r') continue;
        if (n < max) buf[n++] = static_cast<char>(c);
    }
    return (!any) ? -1 : n;
}

static int con_read_line(char* buf, int max) {
    if (!::isatty(0)) return read_line_plain(buf, max);
    RawMode raw(0);
    LineEdit line(buf, max, con_write);
    for (;;) {
        int c = read_byte(0);
        if (c < 0) return line.count() ? line.count() : -1;
        if (c == '\r' || c == '\n') {
            line.end();
            return line.count();
        }
        if (c == 0x7F) c = 0x08;  // Delete rubs out as Backspace does
        if (c == 0x1B) {          // Escape abandons what was typed, as DOS does
            while (wait_readable(0, 5) && read_byte(0) >= 0) {
            }
            while (line.count() > 0) line.rub_out();
            continue;
        }
        if (c < 0x20 && c != 0x08) continue;
        line.key(c);
    }
}

static int con_device_info(int handle) {
    struct stat st;
    if (::fstat(handle, &st) != 0) return -6;  // invalid handle
    if (::isatty(handle)) return devinfo_device | devinfo_console_in | devinfo_console_out;
    if (S_ISCHR(st.st_mode)) return devinfo_device;
    return 0;  // a file (pipes count as files: DOS redirects through files)
}

extern const ConsoleOps console_ops = {
    con_write, con_key_no_echo, con_key_ready, con_read_line, con_device_info,
};

}  // namespace pc::host
