// The host console's own state: the terminal single keys come from and
// what is held between the reads of a key or a line.
#pragma once

namespace pc::host {

struct ConsoleState {
    int key_fd = -2;           // the terminal of single keys: -2 until first used, -1 for none
    bool key_fd_opened = false;  // key_fd was opened for the keys, and is closed with them
    long bytes_read = 0;       // every byte read from a terminal or standard input
    int pushed_back = -1;      // a byte read past the key before it
    int pending_scan = -1;     // second half of an extended key
    bool line_typed = false;   // the line being read is typed at a terminal
    // Bytes typed ahead while the terminal echoed them itself (between two
    // lines, or before the first): the terminal has shown them once already.
    int typed_ahead_shown = 0;

    ConsoleState() = default;
    ConsoleState(const ConsoleState&) = delete;
    ConsoleState& operator=(const ConsoleState&) = delete;
    ~ConsoleState();
};

}  // namespace pc::host
