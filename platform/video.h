// Text screen memory, the video BIOS (interrupt 10h) and the equipment word.
#pragma once

#include "platform/machine.h"

namespace pc {

struct VideoOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
