#include "platform/files.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const FileOps files_ops = {};
extern const SimArea files_area = {"files", nullptr, nullptr};

}  // namespace pc::sim
