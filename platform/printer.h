// The printer device PRN as an output stream.
//
// On the host the setting TOOLKIT_PRINTER says where pages go: a file name
// to append to, or "|command" to pipe them into a command the user chose
// (for example the system's lp).  Unset, pages are appended to PRN.TXT in
// the home directory (the current directory when there is no home), so
// nothing is ever printed on paper unasked.
#pragma once

#include "platform/machine.h"

namespace pc {

// DOS's error for a printer that took the data badly (its cable, its
// command or its file failed).
inline constexpr int printer_err_write_fault = 29;

struct PrinterOps {
    // Writes n bytes, unchanged; answers n or a negative DOS error.
    int (*write)(const Machine* m, const void* buf, int n);
    // Hands what was written on to the device; 0 or a negative DOS error.
    int (*flush)(const Machine* m);
    // Ends the current job: a command gets the end of its input and is
    // waited for, a file is closed.  The next write starts a new job.
    int (*close)(const Machine* m);
};

inline int printer_write(const void* buf, int n) {
    return machine().printer->write(&machine(), buf, n);
}
inline int printer_flush() {
    return machine().printer->flush(&machine());
}
inline int printer_close() {
    return machine().printer->close(&machine());
}

}  // namespace pc
