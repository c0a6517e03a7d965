// A temporary exit to the command interpreter.
#include "toolkit/screen/shell.h"

#include "platform/console.h"
#include "platform/process.h"
#include "toolkit/screen/video.h"

// COMSPEC names the interpreter on DOS; a Linux user's own shell stands in
// when it is unset.
static const char* interpreter() {
    const char* p = pc::env_get("COMSPEC");
    if (!p || !*p) p = pc::env_get("SHELL");
    return (p && *p) ? p : "/bin/sh";
}

static void start_failed(int err) {
    switch (err) {
        case pc::start_err_not_found:
            pc::console_puts("COMMAND.COM not found.");
            break;
        case pc::start_err_too_big:
            pc::console_puts("Argument list or environment too big.");
            break;
        case pc::start_err_not_executable:
            pc::console_puts("COMMAND.COM not executable.");
            break;
        case pc::start_err_no_memory:
            pc::console_puts("Not enough free memory.");
            break;
        default:
            pc::console_printf("Error! (errno = %d)", err);
    }
}

int run_shell(int attr) {
    clear_screen(attr);
    pc::console_puts("Type EXIT to return to program.\n");
    const char* path = interpreter();
    const char* argv[] = {path, nullptr};
    int status = pc::process_run(path, argv);
    if (status >= 0) return status + 1;
    start_failed(-status);
    pc::console_puts("\nPress a key ... \a");
    int c = pc::console_key_no_echo();
    if (c == 0) pc::console_key_no_echo();  // an extended key: its scan code is no character
    return c < 0 ? 0 : c;
}
