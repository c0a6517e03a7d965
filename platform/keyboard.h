// The BIOS keyboard service (interrupt 16h): key codes and shift state.
#pragma once

#include "platform/machine.h"

namespace pc {

struct KeyboardOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
