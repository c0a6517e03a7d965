#include "platform/ports.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const PortOps ports_ops = {};
extern const SimArea ports_area = {"ports", nullptr, nullptr};

}  // namespace pc::sim
