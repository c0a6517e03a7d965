// The host clock's own state: what the program set against the real clock.
#pragma once

namespace pc::host {

struct ClockState {
    long long offset_ms = 0;  // what the program set, against real local time
    long long last_day = -1;  // for the BIOS midnight flag
};

}  // namespace pc::host
