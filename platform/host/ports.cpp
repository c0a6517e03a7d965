#include "platform/ports.h"

namespace pc::host {

extern const PortOps ports_ops = {};

}  // namespace pc::host
