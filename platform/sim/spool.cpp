#include "platform/spool.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const SpoolOps spool_ops = {};
extern const SimArea spool_area = {"spool", nullptr, nullptr};

}  // namespace pc::sim
