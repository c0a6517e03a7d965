// Programs on the host: started with posix_spawn and waited for, the
// terminal handed over through the hooks, SIGINT and SIGQUIT left to the
// child while it runs (as system() does).
#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Starts a program, blocks until it ends and folds the outcome into one int: its exit status, 128
// plus a signal number, or a negated start error. The two hooks are process-wide state, set
// beforehand and called around each run when not null. Callers reach the static functions through
// the process_ops table.
extern char** environ;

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

// A failed start as DOS's C library would name it.
static int start_error(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return -start_err_not_found;
        case E2BIG:
            return -start_err_too_big;
        case ENOEXEC:
        case EACCES:
        case EISDIR:
            return -start_err_not_executable;
        case ENOMEM:
        case EAGAIN:
            return -start_err_no_memory;
        default:
            return -err;
    }
}

static int proc_run(const Machine*, const char* path, const char* const* argv, int search) {
    const char* no_args[] = {path, nullptr};
    // A null or empty argv becomes {path, nullptr}, so the child still gets an argv[0].
    char* const* args = const_cast<char* const*>(argv && argv[0] ? argv : no_args);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // An ignored signal stays ignored across exec, and SIGINT and SIGQUIT are ignored here before
    // the spawn; without this reset to default, Ctrl-C would not end an ordinary child.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    if (hook_suspend) hook_suspend();
    pid_t pid;
    int err = search ? posix_spawnp(&pid, path, nullptr, &attr, args, environ)
                     : posix_spawn(&pid, path, nullptr, &attr, args, environ);
    int result;
    if (err != 0) {
        result = start_error(err);
    } else {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child that exits with 3 gives 3; one killed by SIGKILL (9) gives 128 + 9 = 137.
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Reached after a failed start too, so a suspended terminal is always resumed; the old signal
    // actions come back only afterwards.
    if (hook_resume) hook_resume();

    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    posix_spawnattr_destroy(&attr);
    return result;
}

extern const ProcessOps process_ops = {proc_env_get, proc_run};

}  // namespace pc::host
