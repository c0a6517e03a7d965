// The print spooler's multiplex calls (interrupt 2Fh).
#pragma once

#include "platform/machine.h"

namespace pc {

struct SpoolOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
