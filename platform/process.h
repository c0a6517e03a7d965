// The environment, running a program and waiting for it, the program's own path.
#pragma once

#include "platform/machine.h"

namespace pc {

struct ProcessOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
