#include "platform/video.h"

namespace pc::host {

extern const VideoOps video_ops = {};

}  // namespace pc::host
