// What both machines' consoles share: the editing of DOS 0Ah's line input
// as it shows on the screen.  Where the keys come from, and which further
// keys a machine knows, stays with the machine.
#pragma once

#include "platform/console.h"

namespace pc {

// A line being typed into buf (at most max characters), echoed through a
// machine's console write on standard output.
class LineEdit {
  public:
    LineEdit(char* buf, int max, int (*write)(int handle, const char* s, int n))
        : buf_(buf), max_(max), write_(write) {}

    // The characters typed so far.
    int count() const { return n_; }
    // One key: Backspace (08h) rubs out the last character; any other is
    // stored and echoed, or rings the bell when the line is full.
    void key(int c);
    // The last character rubbed out, if any.
    void rub_out();
    // Enter: the cursor back to the start of the line.
    void end();

  private:
    char* buf_;
    int max_;
    int (*write_)(int handle, const char* s, int n);
    int n_ = 0;
};

}  // namespace pc
