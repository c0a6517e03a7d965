// The simulated machine's environment and programs, as tests set them.
// Description keys: process.env.NAME = value, and
// process.program.NAME = status (a program that runs and ends with that
// exit status) or a negative start error such as -8 (not executable).
#pragma once

#include <string>
#include <vector>

namespace pc::sim {

void env_set(const char* name, const char* value);  // value nullptr unsets
// A program, matched by its full path or its last name, case-insensitive.
// result: an exit status (>= 0), or a negative start error.  Programs not
// set are not found (-2).
void program_set(const char* name, int result);

// Every program run since reset: the path as given, then the arguments.
struct ProgramRun {
    std::string path;
    std::vector<std::string> args;
};
const std::vector<ProgramRun>& program_runs();

// Optional: answers a run instead of the table above (for a test that needs
// the program to do something, such as print).
void program_handler_set(int (*handler)(const char* path, const char* const* argv));

}  // namespace pc::sim
