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

inline constexpr int key_shown = 0x10000;

struct ConsoleOps {
    // Writes n bytes to a standard handle; answers n, or a negative code.
    int (*write)(const Machine* m, int handle, const char* s, int n);
    // Waits for a key and answers its character without echo (DOS 07h/08h):
    // 0 first for an extended key, then its scan code on the next call.
    // Answers -1 when no key can ever come (input at its end).
    int (*key_no_echo)(const Machine* m);
    // Nonzero when a key is waiting (DOS 0Bh).
    int (*key_ready)(const Machine* m);
    // The keys of one buffered line input (DOS 0Ah), which the platform
    // edits and echoes through write.  line_begin answers 1 when the keys
    // are typed (then line_key answers BIOS key codes, scan code x 256 +
    // character, or 0 for a key sequence that is no PC key), 0 when
    // standard input is a file or pipe (then line_key answers its bytes as
    // they are).  line_key answers -1 at the end of input.  A typed key
    // that the terminal showed already, typed ahead while it echoed, has
    // key_shown added: the editor does not show it again.  line_end
    // follows every line_begin.
    int (*line_begin)(const Machine* m);
    int (*line_key)(const Machine* m);
    void (*line_end)(const Machine* m);
    // Device information of a handle (IOCTL 4400h), or a negative DOS error.
    int (*device_info)(const Machine* m, int handle);
};

// A failed write to standard output is remembered (console_output_lost), so
// that a program whose output went nowhere does not end as if it had worked.
void console_note_lost_output();
inline int console_write(int handle, const char* s, int n) {
    int r = machine().console->write(&machine(), handle, s, n);
    if (r < 0 && handle == handle_stdout) console_note_lost_output();
    return r;
}
// Whether a write to standard output failed in this run, and the host's
// reason for the first failure (an errno value, 0 when it gave none).
bool console_output_lost(int* reason);
inline int console_key_no_echo() { return machine().console->key_no_echo(&machine()); }
inline int console_key_ready() { return machine().console->key_ready(&machine()); }
inline int console_device_info(int handle) { return machine().console->device_info(&machine(), handle); }

// Buffered line input (DOS 0Ah) into buf: at most max characters, Enter
// ends the line and is not stored, and leaves the cursor at the start of
// the line.  Typed lines are echoed and edited with DOS's keys: Backspace
// and Left rub out a character; Right and F1 copy one character of the
// template (the line typed before), F3 copies the rest of it, Delete skips
// one of its characters, Insert turns insertion on and off (typed
// characters then leave the template where it is); Escape abandons the
// line and starts afresh on a new one.  Other keys change nothing.  A line
// read from a file or pipe is taken as it stands, up to its line feed,
// carriage returns dropped, characters beyond max lost.  Answers the
// count, or -1 when input ended before any key.
int console_read_line(char* buf, int max);

// Writes a zero-terminated string to standard output.
int console_puts(const char* s);
// printf-style output to standard output through the console.
int console_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pc
