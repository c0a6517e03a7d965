#include "platform/process.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const ProcessOps process_ops = {};
extern const SimArea process_area = {"process", nullptr, nullptr};

}  // namespace pc::sim
