#include "platform/keyboard.h"

namespace pc::host {

extern const KeyboardOps keyboard_ops = {};

}  // namespace pc::host
