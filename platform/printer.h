// The printer device PRN as an output stream.
#pragma once

#include "platform/machine.h"

namespace pc {

struct PrinterOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
