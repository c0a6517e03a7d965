// Programs on the host: started by the host's one starter and waited for,
// the terminal handed over through the hooks.
#include "platform/process.h"

#include <cstdlib>

#include "platform/host/spawn.h"

namespace pc {

static void (*hook_suspend)() = nullptr;
static void (*hook_resume)() = nullptr;

void process_set_terminal_hooks(void (*suspend)(), void (*resume)()) {
    hook_suspend = suspend;
    hook_resume = resume;
}

}  // namespace pc

namespace pc::host {

static const char* proc_env_get(const Machine*, const char* name) {
    return std::getenv(name);
}

static int proc_run(const Machine*, const char* path, const char* const* argv, int search) {
    const char* no_args[] = {path, nullptr};
    Spawn sp{path, argv && argv[0] ? argv : no_args};
    sp.search = search != 0;
    if (hook_suspend) hook_suspend();
    int result = spawn_wait(sp);
    if (hook_resume) hook_resume();
    return result;
}

extern const ProcessOps process_ops = {proc_env_get, proc_run};

}  // namespace pc::host
