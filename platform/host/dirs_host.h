// What the host machine keeps for its directory slots (dirs.cpp).
#pragma once

#include <memory>
#include <string>

#include "platform/dirs.h"
#include "platform/host/short_names.h"

namespace pc::host {

// The directory a search slot holds: its host path, a descriptor that
// reaches its entries without the kernel walking the path again, and the
// view its search walks once listed (dir_list).
struct DirSlot {
    std::string host;
    int fd = -1;
    std::shared_ptr<const ShortView> listed;
};

struct DirsState {
    DirSlot slots[search_slots];
    ShortCache names;  // the listings and 8.3 views of the machine's directories
};

}  // namespace pc::host
