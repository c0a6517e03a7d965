#include "platform/keyboard.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const KeyboardOps keyboard_ops = {};
extern const SimArea keyboard_area = {"keyboard", nullptr, nullptr};

}  // namespace pc::sim
