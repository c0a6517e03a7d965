// Console services of DOS: the standard handles, keys without echo and
// buffered line input (DOS functions 02h/06h/07h/08h/09h/0Ah/0Bh and
// IOCTL 4400h).
#pragma once

#include "platform/machine.h"

namespace pc {

// Standard handles, as DOS numbers them.
inline constexpr int handle_stdin = 0;
inline constexpr int handle_stdout = 1;
inline constexpr int handle_stderr = 2;

// Device information word bits (IOCTL 4400h).
inline constexpr int devinfo_console_in = 0x01;
inline constexpr int devinfo_console_out = 0x02;
inline constexpr int devinfo_device = 0x80;

struct ConsoleOps {
    // Writes n bytes to a standard handle; answers n, or a negative code.
    int (*write)(int handle, const char* s, int n);
    // Waits for a key and answers its character without echo (DOS 07h/08h):
    // 0 first for an extended key, then its scan code on the next call.
    // Answers -1 when no key can ever come (input at its end).
    int (*key_no_echo)();
    // Nonzero when a key is waiting (DOS 0Bh).
    int (*key_ready)();
    // Buffered line input (DOS 0Ah): at most max characters, echoed and
    // edited, Enter ends the line and is not stored; the cursor is left at
    // the start of the line.  Answers the count, or -1 at the end of input.
    int (*read_line)(char* buf, int max);
    // Device information of a handle (IOCTL 4400h), or a negative DOS error.
    int (*device_info)(int handle);
};

// A failed write to standard output is remembered (console_output_lost), so
// that a program whose output went nowhere does not end as if it had worked.
void console_note_lost_output();
inline int console_write(int handle, const char* s, int n) {
    int r = machine().console->write(handle, s, n);
    if (r < 0 && handle == handle_stdout) console_note_lost_output();
    return r;
}
// Whether a write to standard output failed in this run, and the host's
// reason for the first failure (an errno value, 0 when it gave none).
bool console_output_lost(int* reason);
inline int console_key_no_echo() { return machine().console->key_no_echo(); }
inline int console_key_ready() { return machine().console->key_ready(); }
inline int console_line_input(char* buf, int max) { return machine().console->read_line(buf, max); }
inline int console_device_info(int handle) { return machine().console->device_info(handle); }

// Writes a zero-terminated string to standard output.
int console_puts(const char* s);
// printf-style output to standard output through the console.
int console_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pc
