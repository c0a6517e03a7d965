/*
 * Gives the hook declared extern in host.h its single storage.
 */
#include "platform/host/host.h"

namespace pc::host {

// Constant-initialized, so already null during static constructors; test before calling.
void (*before_wait)() = nullptr;

}  // namespace pc::host
