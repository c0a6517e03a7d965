// The host ports' own state: the timer latch and port 61h as the program
// set them, its vector table, and where the bell rings.
#pragma once

#include "platform/ports.h"
#include "platform/ports_common.h"

namespace pc::host {

struct PortsState {
    SpeakerTimer timer;
    bool sounding = false;
    IntVector vectors[256] = {};
    // The terminal the bell rings on: -2 until first rung, -1 for none.
    int bell_fd = -2;
    bool bell_opened = false;  // bell_fd was opened for the bell, and is closed with it

    PortsState() = default;
    PortsState(const PortsState&) = delete;
    PortsState& operator=(const PortsState&) = delete;
    ~PortsState();
};

}  // namespace pc::host
