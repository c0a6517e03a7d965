// The resident spooler's log: toolkit-print.log in the queue directory, one
// dated line an event (a job queued, printed, cancelled, held and why, the
// spooler's start and stop).  Past 1 MB it is renamed to .old and begun anew.
#pragma once

namespace printspool {

// Where the log goes: the queue directory's descriptor.
void log_use(int dir_fd);
// Adds one line (printf format); a line that cannot be written is dropped.
void log_line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace printspool
