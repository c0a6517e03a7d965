// What both machines' ports areas share: channel 2 of the interval timer
// with its latch, the speaker port 61h, and the text copy that interrupt
// 05h sends to the printer.  The machines differ only in what a sounding
// speaker becomes (a terminal bell, a recorded tone).
#pragma once

#include "platform/ports.h"

namespace pc {

// Ports 42h, 43h and 61h as the hardware holds them.
struct SpeakerTimer {
    int port61 = 0x30;       // value at power-on
    int mode = 0;            // last byte written to 43h
    bool want_high = false;  // next 42h byte is the high one
    int latch_low = 0;
    int divisor = 0;  // 0: nothing latched yet

    // A byte from a port: 61h as held, FFh from any other.
    int in(int port) const;
    // A byte to 42h, 43h or 61h (others ignored).  True when the speaker
    // may have changed: a divisor completed or port 61h written.
    bool out(int port, int value);
    // Both speaker bits set with a divisor latched.
    bool sounding() const;
};

// The text of the active page to the printer device, one line a row,
// trailing blanks left out, then a flush.  Nothing without screen memory.
void print_screen_text(const Machine* m);

}  // namespace pc
