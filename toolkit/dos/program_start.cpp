#include "toolkit/dos/program_start.h"

#include <stdlib.h>  // on_exit: the exit status is known only there
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/console.h"

#ifndef TOOLKIT_VERSION
#error "TOOLKIT_VERSION names the version of the build"
#endif

namespace {

const char* program_name = "";

// Says on standard error that output was lost, when it was.
bool report_lost_output() {
    int reason = 0;
    if (!pc::console_output_lost(&reason)) return false;
    std::string s = std::string(program_name) + ": cannot write standard output: " +
                    (reason ? std::strerror(reason) : "write failed") + "\n";
    pc::console_write(pc::handle_stderr, s.data(), static_cast<int>(s.size()));
    return true;
}

#ifdef __GLIBC__
// Runs after main returned or exit was called, with the status it gave.
// A run whose output was lost and that meant to succeed ends with status 1;
// a program's own failure status stays.
void check_output(int status, void*) {
    if (report_lost_output() && status == 0) ::_exit(1);
}
#endif

int answer(const std::string& text) {
    pc::console_write(pc::handle_stdout, text.data(), static_cast<int>(text.size()));
    return report_lost_output() ? 1 : 0;
}

}  // namespace

int program_start(int argc, char** argv, const ProgramHelp& help) {
    program_name = help.name;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) break;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)
            return answer(std::string(help.text) +
                          "\n  --help, -h  this text\n  --version   the program's name and version\n"
                          "\nThe manual page: man " + help.name + "; all the programs: man toolkit.\n");
        if (std::strcmp(a, "--version") == 0)
            return answer(std::string(help.name) + " (toolkit) " TOOLKIT_VERSION "\n");
    }
#ifdef __GLIBC__
    ::on_exit(check_output, nullptr);
#endif
    // Elsewhere (the browser build) no exit handler learns the status; the
    // console there is the simulated machine's, which loses no output.
    return -1;
}

int program_operands(int& argc, char** argv, const ProgramHelp& help) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) {
            for (int k = i; k < argc; ++k) argv[k] = argv[k + 1];  // argv[argc] is null
            --argc;
            return -1;
        }
        bool option = a[0] == '-' && a[1] != 0 && !(a[1] >= '0' && a[1] <= '9');
        if (option) {
            std::string s = std::string(help.name) + ": unknown option " + a + "\n" + help.text +
                            "Try '" + help.name + " --help'.\n";
            pc::console_write(pc::handle_stderr, s.data(), static_cast<int>(s.size()));
            return 2;
        }
    }
    return -1;
}
