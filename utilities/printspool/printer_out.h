// The printer device as the resident spooler drives it: TOOLKIT_PRINTER
// names a file to append each printed file to, or "|command" to pipe each
// printed file into a command of the user's choosing (the system's lp, for
// one), started once a file.  Unset, files are appended to PRN.TXT in the
// home directory.  Queued file names never reach the command.
#pragma once

#include <string>

namespace printspool {

struct Printer {
    std::string target;  // absolute file, or the command after '|'
    bool command = false;
    int fd = -1;     // the open job: the file, or the command's input
    int child = -1;  // the command's process
};

// Reads the setting, making a relative file name absolute now.
void printer_setup(Printer& p);
// Starts a job: 0; 1 while the command of the last job is still at work
// (jobs never overlap); -1 when the device cannot be had now.
int printer_open(Printer& p);
// Writes what it can without blocking: bytes taken, 0 when the device is
// busy, -1 when it failed.
long printer_write(Printer& p, const char* buf, long n);
// Ends the job: the command sees the end of its input and finishes it.
void printer_close(Printer& p);
// Collects the command of the last job once it has ended.
void printer_reap(Printer& p);

}  // namespace printspool
