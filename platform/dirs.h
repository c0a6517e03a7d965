// File search by attributes, file stamps, directories and the 8.3 view of host names.
#pragma once

#include "platform/machine.h"

namespace pc {

struct DirOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
