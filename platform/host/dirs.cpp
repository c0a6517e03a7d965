#include "platform/dirs.h"

namespace pc::host {

extern const DirOps dirs_ops = {};

}  // namespace pc::host
