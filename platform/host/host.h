// Pieces shared by the host machine's areas.
#pragma once

#include <termios.h>

namespace pc::host {

// Called before every pause and key wait, so that a full-screen program's
// screen is shown on the terminal first; null when there is nothing to show.
extern void (*before_wait)();

// Raw terminal input for the life of the object; the previous modes are
// restored on destruction.  Does nothing on a descriptor that is no terminal.
class RawMode {
public:
    explicit RawMode(int fd);
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

private:
    int fd_;
    bool active_ = false;
    termios saved_{};
};

}  // namespace pc::host
