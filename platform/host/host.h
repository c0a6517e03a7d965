// Pieces shared by the host machine's areas.
#pragma once

#include "platform/host/raw_mode.h"

namespace pc::host {

// Called before every pause and key wait, so that a full-screen program's
// screen is shown on the terminal first; null when there is nothing to show.
extern void (*before_wait)();

}  // namespace pc::host
