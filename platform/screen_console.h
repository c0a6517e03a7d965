// The console of a full-screen program is its screen: text written to
// standard output goes by teletype into screen memory, a line end as
// carriage return and line feed, as DOS's console output does through the
// video BIOS; console keys and line input come from the BIOS keyboard and
// echo on the screen.
#pragma once

#include "platform/console.h"
#include "platform/machine.h"

namespace pc {

// One console-to-screen shim over a parent machine, a value: its console is
// the screen of the machine beneath, its other services the parent's.
// Several may be made (over the machines of one process) and stacked over
// other wrappers; its operations reach its own state through the machine
// they are called on (Machine::state).  It stays where it was made.
class ScreenShim {
  public:
    explicit ScreenShim(const Machine* parent = nullptr);
    ScreenShim(const ScreenShim&) = delete;
    ScreenShim& operator=(const ScreenShim&) = delete;
    const Machine* machine() const { return &m_; }
    // Over another parent, with no half of a key pending.
    void parent_set(const Machine* parent);

  private:
    friend struct ScreenOps;  // its operations, in screen_console.cpp
    Machine m_{};
    ConsoleOps console_{};
    int pending_scan_ = -1;  // second half of an extended key
};

// The functions below use the process's one shim for the machine in use.

// Opens the screen of the machine in use and puts in use a copy of that
// machine whose console is the screen; its other services stay the
// machine's.  0, or -1 with the reason in why when the screen cannot be
// shown (the machine stays as it was).
int console_to_screen(char* why, int n);
// Gives the screen back (video close: on the host the terminal in its own
// modes again) and puts the machine beneath back in use: console output
// goes where it went before (a closing note after the screen).  A
// full-screen program calls it on its way out.
void console_from_screen();

}  // namespace pc
