// Programs on the host: posix_spawn, with the environment and the
// standard handles the caller asks for.
#include "platform/host/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/process.h"

// Starts a program with posix_spawn and, in spawn_wait, waits for its end. A process id and a
// failure share one int: ids are positive, and start_error turns the host's error number into a
// negative code. The child's signals, process group, standard handles and environment are all
// settled in the attributes, file actions and pointer array built before the call.
extern char** environ;

namespace pc::host {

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

// The starter's environment with every entry of set put over it.
static std::vector<char*> environment(const char* const* set, std::vector<std::string>& keep) {
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e) {
        bool replaced = false;
        for (const char* const* s = set; *s && !replaced; ++s) {
            const char* eq = std::strchr(*s, '=');
            // The length takes in the '=', so an entry "PATH=/bin" compares five characters and
            // replaces "PATH=/usr" but leaves "PATHEXT=x" alone.
            size_t n = eq ? static_cast<size_t>(eq - *s) + 1 : std::strlen(*s);
            replaced = std::strncmp(*e, *s, n) == 0;
        }
        if (!replaced) env.push_back(*e);
    }
    for (const char* const* s = set; *s; ++s) keep.emplace_back(*s);
    // Pointers are taken only once keep is full: a later emplace_back could move the strings and
    // leave earlier pointers dangling. The caller holds keep until the array has been used.
    for (std::string& k : keep) env.push_back(k.data());
    env.push_back(nullptr);
    return env;
}

int spawn(const Spawn& s) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    if (s.own_group) sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (s.own_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 means a new group whose id is the child's own process id, so the starter can
        // signal the group by the id spawn returns.
        posix_spawnattr_setpgroup(&attr, 0);
    }
    posix_spawnattr_setflags(&attr, flags);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A handle given as spawn_inherit matches neither case and gets no action, so the child has
    // the starter's.
    for (int fd = 0; fd < 3; ++fd) {
        if (s.fds[fd] == spawn_null)
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
        else if (s.fds[fd] >= 0)
            posix_spawn_file_actions_adddup2(&actions, s.fds[fd], fd);
    }

    std::vector<std::string> keep;
    std::vector<char*> env = s.env ? environment(s.env, keep) : std::vector<char*>{};
    char* const* envp = s.env ? env.data() : environ;
    char* const* args = const_cast<char* const*>(s.argv);
    pid_t pid;
    int err = s.search ? posix_spawnp(&pid, s.path, &actions, &attr, args, envp)
                       : posix_spawn(&pid, s.path, &actions, &attr, args, envp);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return err != 0 ? start_error(err) : static_cast<int>(pid);
}

int spawn_wait(const Spawn& s) {
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    // Ignored before the child starts, so an interrupt typed early cannot end the starter. The
    // child is not affected, as spawn puts both signals back to their defaults in it.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    int pid = spawn(s);
    int result = pid;
    if (pid > 0) {
        int status = 0;
        // A signal handled by the starter interrupts the wait without the child having ended, so
        // it is taken up again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return result;
}

}  // namespace pc::host
