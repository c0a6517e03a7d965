#include "platform/bios_disk.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const BiosDiskOps bios_disk_ops = {};
extern const SimArea bios_disk_area = {"biosdisk", nullptr, nullptr};

}  // namespace pc::sim
