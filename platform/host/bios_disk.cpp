#include "platform/bios_disk.h"

namespace pc::host {

extern const BiosDiskOps bios_disk_ops = {};

}  // namespace pc::host
