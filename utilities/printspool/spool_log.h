// The resident spooler's log: toolkit-print.log in the queue directory, one
// dated line an event (a job queued, printed, cancelled, held and why, the
// spooler's start and stop).  Past 1 MB it is renamed to .old and begun anew.
#pragma once

namespace printspool {

// Adds one line (printf format) to the log in the queue directory dir_fd;
// a line that cannot be written is dropped.
void log_line(int dir_fd, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace printspool
