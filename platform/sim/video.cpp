#include "platform/video.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const VideoOps video_ops = {};
extern const SimArea video_area = {"video", nullptr, nullptr};

}  // namespace pc::sim
