// A terminal taken into other modes (raw key input) and always given back:
// when the holder lets go, and when a signal would end or stop the process
// with the terminal left changed.
#pragma once

#include <termios.h>

namespace pc::host {

// The modes of raw key input: no line buffering, no echo, no CR to LF or
// flow control; Ctrl-C and Ctrl-Z still signal.
termios raw_modes(const termios& from);

// Puts the terminal on fd into the modes that make() derives from its
// present ones (raw_modes when null) and keeps it there until the matching
// terminal_modes_release().  Until then the modes it had are given back on
// SIGINT, SIGTERM, SIGHUP and SIGQUIT before the signal takes
// its default course; on SIGTSTP before the process stops, and the taken
// modes are set again when it continues in the foreground (SIGCONT).  A
// signal that the program handles or ignores itself is left to it.
// Holds nest: only the outermost one changes the terminal.  False when fd
// is no terminal (nothing is changed, and the release is still due).
bool terminal_modes_hold(int fd, termios (*make)(const termios& from) = nullptr);
void terminal_modes_release();

// Raw key input on fd for the life of the object.
class RawMode {
public:
    explicit RawMode(int fd) { terminal_modes_hold(fd); }
    ~RawMode() { terminal_modes_release(); }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;
};

}  // namespace pc::host
