#include "platform/drives.h"

namespace pc::host {

extern const DriveOps drives_ops = {};

}  // namespace pc::host
