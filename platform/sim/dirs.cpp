#include "platform/dirs.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const DirOps dirs_ops = {};
extern const SimArea dirs_area = {"dirs", nullptr, nullptr};

}  // namespace pc::sim
