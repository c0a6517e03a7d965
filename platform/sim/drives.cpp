#include "platform/drives.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const DriveOps drives_ops = {};
extern const SimArea drives_area = {"drives", nullptr, nullptr};

}  // namespace pc::sim
