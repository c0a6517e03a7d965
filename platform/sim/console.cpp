// Console of the simulated machine: output is kept for tests to read, keys
// come from a queue that tests fill.  In passthrough mode (a program run from
// a machine description) output also reaches the real handles and keys fall
// back to the real standard input.
#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

static void con_reset(Sim& s) {
    s.console = ConsoleState{};
    int* devinfo = s.console.devinfo;
    devinfo[0] = devinfo[1] = devinfo[2] =
        devinfo_device | devinfo_console_in | devinfo_console_out;
}

std::string& console_output(const Machine* m, int handle) {
    return sim_of(m).console.out[(handle >= 1 && handle <= 2) ? handle : 1];
}
std::string& console_output(int handle) {
    return console_output(&first().machine, handle);
}

static void feed(ConsoleState& c, const std::string& bytes) {
    for (unsigned char ch : bytes) c.keys.push_back(ch);
}
void console_feed(const std::string& bytes) {
    feed(first().console, bytes);
}

void console_set_device_info(int handle, int info) {
    if (handle >= 0 && handle <= 2) first().console.devinfo[handle] = info;
}

static int con_write(const Machine* m, int handle, const char* s, int n) {
    if (handle < 1 || handle > 2) return -dos_err_invalid_handle;
    sim_of(m).console.out[handle].append(s, static_cast<size_t>(n));
    if (sim_of(m).passthrough) {
        int done = 0;
        while (done < n) {
            ssize_t w = ::write(handle, s + done, static_cast<size_t>(n - done));
            if (w <= 0) break;
            done += static_cast<int>(w);
        }
    }
    return n;
}

static int next_key(const Machine* m) {
    std::deque<unsigned char>& keys = sim_of(m).console.keys;
    if (!keys.empty()) {
        int c = keys.front();
        keys.pop_front();
        return c;
    }
    if (sim_of(m).passthrough) {
        unsigned char c;
        if (::read(0, &c, 1) == 1) return c;
    }
    return -1;
}

static int con_key_no_echo(const Machine* m) {
    return next_key(m);
}

static int con_key_ready(const Machine* m) {
    return sim_of(m).console.keys.empty() ? 0 : 1;
}

// Line input: the queue holds keys as DOS 07h gives them (0 and the scan
// code for an extended key); CR LF, as test input often ends its lines,
// is one Enter.  A standard input set to be a file gives its bytes as
// they are.
static int con_line_begin(const Machine* m) {
    ConsoleState& c = sim_of(m).console;
    c.line_typed = (c.devinfo[0] & devinfo_console_in) != 0;
    return c.line_typed ? 1 : 0;
}

static int con_line_key(const Machine* m) {
    ConsoleState& con = sim_of(m).console;
    int c = next_key(m);
    if (!con.line_typed || c < 0) return c;
    if (c == 0) {
        int scan = next_key(m);
        return scan < 0 ? -1 : scan << 8;
    }
    if (c == '\r' && !con.keys.empty() && con.keys.front() == '\n') con.keys.pop_front();
    return c;  // the character alone: the editor needs no scan code for it
}

static void con_line_end(const Machine* m) {
    sim_of(m).console.line_typed = false;
}

static int con_device_info(const Machine* m, int handle) {
    if (handle < 0 || handle > 2) return -dos_err_invalid_handle;
    return sim_of(m).console.devinfo[handle];
}

static int kind_value(const char* v) {
    if (!std::strcmp(v, "console"))
        return devinfo_device | devinfo_console_in | devinfo_console_out;
    if (!std::strcmp(v, "device")) return devinfo_device;
    if (!std::strcmp(v, "file")) return 0;
    return -1;
}

static int con_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    int handle = !std::strcmp(key, "stdin")    ? 0
                 : !std::strcmp(key, "stdout") ? 1
                 : !std::strcmp(key, "stderr") ? 2
                                               : -1;
    if (handle >= 0) {
        int info = kind_value(value);
        if (info < 0) {
            std::snprintf(why, static_cast<size_t>(n), "console.%s wants console, device or file",
                          key);
            return -1;
        }
        s.console.devinfo[handle] = info;
        return 1;
    }
    if (!std::strcmp(key, "keys")) {
        feed(s.console, unescape(value));
        return 1;
    }
    return 0;
}

extern const ConsoleOps console_ops = {
    con_write,  con_key_no_echo, con_key_ready, con_line_begin,
    con_line_key, con_line_end,  con_device_info,
};
extern const SimArea console_area = {"console", con_reset, con_configure};

}  // namespace pc::sim
