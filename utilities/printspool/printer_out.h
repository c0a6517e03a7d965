// The printer device (platform/host/printer_device.h) as the resident
// spooler drives it: each printed file appended to the printer file, or
// piped into the printer command, started once a file in a process group
// of its own, with the file's DOS name in TOOLKIT_JOB_NAME and the host
// path of its copy in the queue directory in TOOLKIT_JOB_PATH (read only;
// the copy goes once the job is printed).  Queued file names never reach
// the command line.
//
// Nothing here blocks: the file is opened and written without waiting (a
// FIFO with no reader is a printer not ready), the command's input and
// error output are pipes that never stall the caller.  A job counts as
// printed only when the device took all of it: every write and the close
// succeeded, or the command read all its input and exited with status 0.
#pragma once

#include <string>
#include <vector>

#include "platform/host/spool_device.h"

namespace printspool {

struct Printer {
    std::string target;  // absolute file, or the command after '|'
    bool command = false;
    int fd = -1;               // the open job: the file, or the command's input
    int unread = -1;           // command: a read end of its input, to see what it left
    int err = -1;              // command: its error output
    int child = -1;            // command: its process (and process group)
    bool ended = false;        // command: it ended, as end tells
    pc::spool_device::ChildEnd end;
    std::string err_text;      // command: the start of its error output
    std::vector<int> gone;     // commands killed and not yet collected
};

// Reads the setting, making a relative file name absolute now: 0, or -1
// with why for a setting that names no printer.
int printer_setup(Printer& p, std::string& why);
// Starts a job for the file of DOS name `name`, whose copy is at host path
// `path`: 0; 1 when the device is not ready now (try again later); -1 when
// it failed.  why tells, but for 0.
int printer_open(Printer& p, const char* name, const char* path, std::string& why);
// Writes what the device takes now: bytes taken (0 when it is busy), or -1
// with why when it failed.
long printer_write(Printer& p, const char* buf, long n, std::string& why);
// After the last write: 0 when the device took the whole job; 1 while the
// command is still at work; -1 with why when it failed.
int printer_finish(Printer& p, std::string& why);
// Ends the job at once: the command's process group is killed and what it
// has not read yet is thrown away.
void printer_abort(Printer& p);
// Gathers the command's error output and collects commands that ended.
void printer_poll(Printer& p);

}  // namespace printspool
