#include "platform/spool.h"

namespace pc::host {

extern const SpoolOps spool_ops = {};

}  // namespace pc::host
