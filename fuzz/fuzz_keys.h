// Helpers of the fuzz targets that drive the converter's screens: the
// simulated machine with its standard output on the screen, and bytes typed
// as keys.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/machine.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/screen_console.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/video.h"

namespace fuzzkeys {

inline constexpr int key_enter = 0x1C0D;
inline constexpr int key_backspace = 0x0E08;

// The simulated machine with the converter's console, powered on once; each
// run then starts with no key waiting and the records of tones and console
// output emptied (the screens clear the screen themselves), which is much
// cheaper than a power-on every run.
inline void power_on() {
    fuzzinput::power_on_every(65536);
    char why[80];
    pc::console_to_screen(why, sizeof why);  // once: later calls find it in use
    pc::sim::tones_clear();
    pc::sim::console_output(1).clear();
    pc::sim::console_output(2).clear();
    key_flush();
    if (pc::sim::keyboard_pending() != 0) std::abort();
}

// Each byte typed as the key whose character it is: '\n' is Enter, 08h
// Backspace, any other byte the key with that character and no scan code.
inline void type(const std::string& text) {
    for (unsigned char c : text) {
        if (c == '\n')
            pc::sim::keyboard_feed(key_enter);
        else if (c == 0x08)
            pc::sim::keyboard_feed(key_backspace);
        else
            pc::sim::keyboard_feed(c);
    }
}

inline void enters(int n) {
    for (int i = 0; i < n; ++i) pc::sim::keyboard_feed(key_enter);
}

// The cursor is on the 25x80 page.
inline void check_cursor() {
    int at = cursor_get();
    if ((at >> 8) > 24 || (at & 0xFF) > 79) std::abort();
}

}  // namespace fuzzkeys
