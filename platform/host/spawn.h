// The one way the host starts a program: the process area's run (a
// program of the user's, with wait), the spooler's start (PRINT.EXE found
// along the search path), the resident spooler's printer command (in a
// process group of its own, not waited for) and the printer device's
// command (fed through a pipe) all start through here.
//
// Never through a shell: the path is the program's own (absolute, or with
// search a bare name looked up along PATH).  The child begins with
// SIGINT, SIGQUIT and SIGPIPE at their default action and no signal
// blocked, whatever its starter ignores or blocks; descriptors the starter
// marked close-on-exec stay behind, the others it inherits.
#pragma once

namespace pc::host {

// For a standard handle of the child: the starter's own, or /dev/null.
inline constexpr int spawn_inherit = -1;
inline constexpr int spawn_null = -2;

struct Spawn {
    const char* path;
    const char* const* argv;  // argv[0] first, nullptr last
    bool search = false;      // a name without '/' is looked up along PATH
    // Entries "NAME=value" (nullptr last) set in the child's environment
    // over the starter's; nullptr for the starter's as it is.
    const char* const* env = nullptr;
    // Descriptors for standard input, output and error: one of the
    // starter's, spawn_inherit or spawn_null.
    int fds[3] = {spawn_inherit, spawn_inherit, spawn_inherit};
    // A process group of its own (and SIGHUP at its default too): a job
    // that is ended as a whole, its own children with it.
    bool own_group = false;
};

// Starts the program: its process id, or a negative start_err_*
// (platform/process.h; another failure as the negated host error number).
int spawn(const Spawn& s);

// Starts the program and waits for it to end, SIGINT and SIGQUIT left to
// the child meanwhile (as system() does): its exit status (0..255; 128 +
// signal when a signal ended it), or the negative start error of spawn.
int spawn_wait(const Spawn& s);

}  // namespace pc::host
