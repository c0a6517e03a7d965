// Programs on the host: started by the host's one starter and waited for,
// the terminal handed over by the host's video (a full-screen program's
// presenter gives it up and takes it back).
#include "platform/process.h"

#include <cstdlib>

#include "platform/host/spawn.h"
#include "platform/host/video_host.h"

namespace pc::host {

static const char* proc_env_get(const Machine*, const char* name) {
    return std::getenv(name);
}

static int proc_run(const Machine* m, const char* path, const char* const* argv, int search) {
    const char* no_args[] = {path, nullptr};
    Spawn sp{path, argv && argv[0] ? argv : no_args};
    sp.search = search != 0;
    video_give_up(m);
    int result = spawn_wait(sp);
    video_take_back(m);
    return result;
}

extern const ProcessOps process_ops = {proc_env_get, proc_run};

}  // namespace pc::host
