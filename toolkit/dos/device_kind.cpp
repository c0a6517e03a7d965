#include "toolkit/dos/device_kind.h"

#include "platform/console.h"

int device_info(int handle, int* error) {
    int info = pc::console_device_info(handle);
    if (info < 0) {
        if (error) *error = info;  // the platform hands DOS's code back negated
        return 0;
    }
    if (error) *error = 0;
    return info & 0xFFFF;
}

// A stream that cannot be asked about counts as a file: nothing waits for a
// key on it.
static int stream_kind(int handle, int console_bit) {
    int error = 0;
    int info = device_info(handle, &error);
    if (error != 0 || (info & pc::devinfo_device) == 0) return stream_file;
    return (info & console_bit) ? stream_console : stream_device;
}

int stdout_kind() {
    return stream_kind(pc::handle_stdout, pc::devinfo_console_out);
}
int stdin_kind() {
    return stream_kind(pc::handle_stdin, pc::devinfo_console_in);
}
