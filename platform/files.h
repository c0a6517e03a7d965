// Files through DOS handles: open, read, write, seek, length, close, text mode.
#pragma once

#include "platform/machine.h"

namespace pc {

struct FileOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
