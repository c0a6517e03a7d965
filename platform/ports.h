// The timer and speaker ports (42h, 43h, 61h), interrupt vectors and print screen (05h).
#pragma once

#include "platform/machine.h"

namespace pc {

struct PortOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
