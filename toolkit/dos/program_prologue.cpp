#include "toolkit/dos/program_prologue.h"

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/process_end.h"

#ifndef TOOLKIT_VERSION
#error "TOOLKIT_VERSION names the version of the build"
#endif

namespace {

// Says on standard error that output was lost, when it was.
bool report_lost_output(const char* program_name) {
    int reason = 0;
    if (!pc::console_output_lost(&reason)) return false;
    std::string s = std::string(program_name) + ": cannot write standard output: " +
                    (reason ? std::strerror(reason) : "write failed") + "\n";
    pc::console_write(pc::handle_stderr, s.data(), static_cast<int>(s.size()));
    return true;
}

// Runs after main returned or exit was called, with the status it gave
// and the program's name.  A run whose output was lost and that meant to
// succeed ends with status 1; a program's own failure status stays.
int check_output(int status, void* name) {
    return report_lost_output(static_cast<const char*>(name)) && status == 0 ? 1 : status;
}

int answer(const char* name, const std::string& text) {
    pc::console_write(pc::handle_stdout, text.data(), static_cast<int>(text.size()));
    return report_lost_output(name) ? 1 : 0;
}

}  // namespace

int program_prologue(int argc, char** argv, const ProgramHelp& help) {
    if (pc::machine_choose() != 0) return 2;  // the settings name no machine to run on
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) break;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)
            return answer(help.name, std::string(help.text) +
                          "\n  --help, -h  this text\n  --version   the program's name and version\n"
                          "\nThe manual page: man " + help.name + "; all the programs: man toolkit.\n");
        if (std::strcmp(a, "--version") == 0)
            return answer(help.name, std::string(help.name) + " (toolkit) " TOOLKIT_VERSION "\n");
    }
    // The name is the help's, which lives as long as the program.
    pc::process_end_check(check_output, const_cast<char*>(help.name));
    return -1;
}

int program_end(int status) {
    pc::machine_end();
    return status;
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
