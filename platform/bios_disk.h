// The BIOS disk service (interrupt 13h), the ROM date and the machine restart.
#pragma once

#include "platform/machine.h"

namespace pc {

struct BiosDiskOps {
    int reserved;  // operations are added here as the toolkit needs them
};

}  // namespace pc
