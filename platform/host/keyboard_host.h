// The host keyboard's own state.
#pragma once

namespace pc::host {

struct KeyboardState {
    int waiting = -1;  // a key taken to look at it, not yet read
};

}  // namespace pc::host
