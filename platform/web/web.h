// The browser machine: the simulated PC, with a wait of its own (each key
// wait and pause gives control back to the page's event loop, so the page
// stays responsive and never spins) and a presenter that tells the page when
// screen memory should be drawn.  The page reads screen memory itself.
//
// Built only with emscripten and ASYNCIFY: the waits suspend the program.
#pragma once

#include <string>

#include "platform/machine.h"

namespace pc::web {

// The machine, standing on the simulated one.
const Machine* web_machine();
// Its entry in the registry of machines, "web".
extern const MachineKind web_kind;

// Settings of a run, from the page's address.
struct WebRun {
    int speed = 1;        // 0: pauses cost no time (tests); 1: the program's own pace
    bool live_clock = true;  // the browser's local date and time; else the virtual clock
    bool screen = false;     // the page shows the screen (else the run is a command line's)
};
void web_configure(const WebRun& run);

// Standard input of a command-line run: the bytes a read of handle 0 gives.
void web_stdin_set(const std::string& bytes);

// Keys the page delivers (BIOS key codes), kept in order as the keyboard's
// type-ahead buffer keeps them, fifteen at most; a waiting program takes
// the first.  False when the buffer was full and the key was lost.
inline constexpr int web_type_ahead = 15;
bool web_key_push(int code);

}  // namespace pc::web
