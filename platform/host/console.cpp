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
#include "platform/host/host_state.h"
#include "platform/host/raw_mode.h"
#include "platform/host/video_host.h"
#include "platform/host/key_sequences.h"

namespace pc::host {

ConsoleState::~ConsoleState() {
    if (key_fd_opened) ::close(key_fd);
}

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
static int key_fd(ConsoleState& c) {
    if (c.key_fd == -2) {
        c.key_fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
        c.key_fd_opened = c.key_fd >= 0;
        if (c.key_fd < 0) c.key_fd = ::isatty(0) ? 0 : -1;
    }
    return c.key_fd;
}

static bool wait_readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

static int read_byte(ConsoleState& con, int fd) {
    unsigned char c;
    for (;;) {
        ssize_t r = ::read(fd, &c, 1);
        if (r == 1) {
            ++con.bytes_read;
            return c;
        }
        if (r < 0 && errno == EINTR) continue;
        return -1;
    }
}

static int next_byte(ConsoleState& con, int fd) {
    if (con.pushed_back >= 0) {
        int c = con.pushed_back;
        con.pushed_back = -1;
        return c;
    }
    return read_byte(con, fd);
}

// One key from a terminal in raw mode, as a BIOS key code: an escape
// sequence becomes its extended key (0 for one that is no PC key), ESC on
// its own is Escape; any other byte stands for itself.
static int terminal_key_code(ConsoleState& con, int fd) {
    int c = next_byte(con, fd);
    if (c < 0) return -1;
    if (c != 0x1B) return c;
    if (!wait_readable(fd, 30)) return 0x011B;
    char seq[16];
    int n = 0;
    while (n < static_cast<int>(sizeof seq)) {
        int b = read_byte(con, fd);
        if (b < 0) break;
        if (n == 0 && b == 0x1B) {  // Escape typed twice
            con.pushed_back = b;
            return 0x011B;
        }
        seq[n++] = static_cast<char>(b);
        if (key_sequence_complete(seq, n)) return key_sequence_code(seq, n);
        if (!wait_readable(fd, 5)) break;
    }
    return 0;  // cut short or too long: no key
}

static int con_key_no_echo(const Machine* m) {
    ConsoleState& con = host_of(m).console;
    if (con.pending_scan >= 0) {
        int s = con.pending_scan;
        con.pending_scan = -1;
        return s;
    }
    video_before_wait(m);
    int fd = key_fd(con);
    if (fd < 0) return next_byte(con, 0);
    RawMode raw(fd);
    for (;;) {
        int code = terminal_key_code(con, fd);
        if (code == 0) continue;  // a sequence of no PC key: wait for a key
        if (code < 0) return -1;
        if ((code & 0xFF) != 0) return code & 0xFF;
        con.pending_scan = code >> 8;
        return 0;
    }
}

static int con_key_ready(const Machine* m) {
    ConsoleState& con = host_of(m).console;
    if (con.pending_scan >= 0 || con.pushed_back >= 0) return 1;
    int fd = key_fd(con);
    return wait_readable(fd < 0 ? 0 : fd, 0) ? 1 : 0;
}

// Line input: keys from a terminal standard input in raw mode for the
// whole line, else the bytes of the file or pipe.
static int con_line_begin(const Machine* m) {
    ConsoleState& con = host_of(m).console;
    bool& line_typed = con.line_typed;
    int& typed_ahead_shown = con.typed_ahead_shown;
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

static int con_line_key(const Machine* m) {
    ConsoleState& con = host_of(m).console;
    if (!con.line_typed) return read_byte(con, 0);
    long before = con.bytes_read;
    bool shown = con.typed_ahead_shown > 0;
    int code = terminal_key_code(con, 0);
    con.typed_ahead_shown -= static_cast<int>(con.bytes_read - before);
    if (code == 0x7F) code = 0x0E08;  // the terminal's Backspace key sends DEL
    return code > 0 && shown ? code | key_shown : code;
}

static void con_line_end(const Machine* m) {
    ConsoleState& con = host_of(m).console;
    if (con.line_typed) terminal_modes_release();
    con.line_typed = false;
    con.typed_ahead_shown = 0;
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
