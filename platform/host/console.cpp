// Console of the host: the process's real standard handles.  Single keys
// come from the controlling terminal in raw mode; the keys of line input
// from a terminal standard input in raw mode, or the bytes of standard input
// when that is no terminal.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/host/host.h"
#include "platform/host/key_sequences.h"

namespace pc::host {

static int con_write(const Machine*, int handle, const char* s, int n) {
    int done = 0;
    while (done < n) {
        ssize_t w = ::write(handle, s + done, static_cast<size_t>(n - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return -dos_err_access_denied;  // the nearest DOS code for a failed write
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

static long bytes_read = 0;  // every byte read from a terminal or standard input

static int read_byte(int fd) {
    unsigned char c;
    for (;;) {
        ssize_t r = ::read(fd, &c, 1);
        if (r == 1) {
            ++bytes_read;
            return c;
        }
        if (r < 0 && errno == EINTR) continue;
        return -1;
    }
}

static int pushed_back = -1;  // a byte read past the key before it

static int next_byte(int fd) {
    if (pushed_back >= 0) {
        int c = pushed_back;
        pushed_back = -1;
        return c;
    }
    return read_byte(fd);
}

// One key from a terminal in raw mode, as a BIOS key code: an escape
// sequence becomes its extended key (0 for one that is no PC key), ESC on
// its own is Escape; any other byte stands for itself.
static int terminal_key_code(int fd) {
    int c = next_byte(fd);
    if (c < 0) return -1;
    if (c != 0x1B) return c;
    if (!wait_readable(fd, 30)) return 0x011B;
    char seq[16];
    int n = 0;
    while (n < static_cast<int>(sizeof seq)) {
        int b = read_byte(fd);
        if (b < 0) break;
        if (n == 0 && b == 0x1B) {  // Escape typed twice
            pushed_back = b;
            return 0x011B;
        }
        seq[n++] = static_cast<char>(b);
        if (key_sequence_complete(seq, n)) return key_sequence_code(seq, n);
        if (!wait_readable(fd, 5)) break;
    }
    return 0;  // cut short or too long: no key
}

static int pending_scan = -1;  // second half of an extended key

static int con_key_no_echo(const Machine*) {
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    if (before_wait) before_wait();
    int fd = key_fd();
    if (fd < 0) return next_byte(0);
    RawMode raw(fd);
    for (;;) {
        int code = terminal_key_code(fd);
        if (code == 0) continue;  // a sequence of no PC key: wait for a key
        if (code < 0) return -1;
        if ((code & 0xFF) != 0) return code & 0xFF;
        pending_scan = code >> 8;
        return 0;
    }
}

static int con_key_ready(const Machine*) {
    if (pending_scan >= 0 || pushed_back >= 0) return 1;
    int fd = key_fd();
    return wait_readable(fd < 0 ? 0 : fd, 0) ? 1 : 0;
}

// Line input: keys from a terminal standard input in raw mode for the
// whole line, else the bytes of the file or pipe.
static bool line_typed = false;
// Bytes typed ahead while the terminal echoed them itself (between two
// lines, or before the first): the terminal has shown them once already.
static int typed_ahead_shown = 0;

static int con_line_begin(const Machine*) {
    line_typed = ::isatty(0) != 0;
    typed_ahead_shown = 0;
    if (!line_typed) return 0;
    termios before{};
    bool echoed = ::tcgetattr(0, &before) == 0 && (before.c_lflag & ECHO);
    terminal_modes_hold(0);
    // Out of line mode every byte waiting is readable, a line not ended
    // yet included.
    int waiting = 0;
    if (echoed && ::ioctl(0, FIONREAD, &waiting) == 0 && waiting > 0) typed_ahead_shown = waiting;
    return 1;
}

static int con_line_key(const Machine*) {
    if (!line_typed) return read_byte(0);
    long before = bytes_read;
    bool shown = typed_ahead_shown > 0;
    int code = terminal_key_code(0);
    typed_ahead_shown -= static_cast<int>(bytes_read - before);
    if (code == 0x7F) code = 0x0E08;  // the terminal's Backspace key sends DEL
    return code > 0 && shown ? code | key_shown : code;
}

static void con_line_end(const Machine*) {
    if (line_typed) terminal_modes_release();
    line_typed = false;
    typed_ahead_shown = 0;
}

static int con_device_info(const Machine*, int handle) {
    struct stat st;
    if (::fstat(handle, &st) != 0) return -dos_err_invalid_handle;
    if (::isatty(handle)) return devinfo_device | devinfo_console_in | devinfo_console_out;
    if (S_ISCHR(st.st_mode)) return devinfo_device;
    return 0;  // a file (pipes count as files: DOS redirects through files)
}

extern const ConsoleOps console_ops = {
    con_write,  con_key_no_echo, con_key_ready, con_line_begin,
    con_line_key, con_line_end,  con_device_info,
};

}  // namespace pc::host
