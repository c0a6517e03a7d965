#include "platform/process.h"

namespace pc::host {

extern const ProcessOps process_ops = {};

}  // namespace pc::host
