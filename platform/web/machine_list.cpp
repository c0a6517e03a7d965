// The machines of the browser build: the browser machine, which the page's
// entry points put in use, and the simulated PC beneath it.  No host.
#include "platform/sim/sim_machine.h"
#include "platform/web/web.h"

namespace pc {

const MachineKind* const linked_machines[] = {&web::web_kind, &sim_kind, nullptr};

}  // namespace pc
