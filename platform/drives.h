// Drives: current disk, select disk, drive parameter blocks, removable media, DOS version.
#pragma once

#include "platform/machine.h"

namespace pc {

struct DriveOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
