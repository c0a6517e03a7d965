// The environment, and running a program and waiting for it (spawn with
// wait), with the terminal handed to the program while it runs.
#pragma once

#include "platform/machine.h"

namespace pc {

// Why a program could not be started, as the C library of DOS numbers its
// errno; run answers them negated.
inline constexpr int start_err_not_found = 2;       // ENOENT
inline constexpr int start_err_too_big = 7;         // E2BIG: arguments or environment
inline constexpr int start_err_not_executable = 8;  // ENOEXEC (or no permission)
inline constexpr int start_err_no_memory = 12;      // ENOMEM

struct ProcessOps {
    // The value of an environment variable, or nullptr when it is unset.
    // The text stays valid until the environment changes.
    const char* (*env_get)(const Machine* m, const char* name);
    // Starts the program at path (a path of the machine: on the host a host
    // path, as COMSPEC or the search path give it) with argv (argv[0] first, nullptr last;
    // nullptr alone for no arguments beyond the name) and waits for it.
    // search nonzero looks a name without a directory up in the search path.
    // Answers its exit status (0..255; 128 + signal when a signal ended it)
    // or a negative start error from above (other failures as the negated
    // host error number).
    int (*run)(const Machine* m, const char* path, const char* const* argv, int search);
};

inline const char* env_get(const char* name) {
    return machine().process->env_get(&machine(), name);
}
inline int process_run(const char* path, const char* const* argv) {
    return machine().process->run(&machine(), path, argv, 0);
}
inline int process_run_search(const char* path, const char* const* argv) {
    return machine().process->run(&machine(), path, argv, 1);
}

}  // namespace pc
