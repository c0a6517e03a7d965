#include "platform/files.h"

namespace pc::host {

extern const FileOps files_ops = {};

}  // namespace pc::host
