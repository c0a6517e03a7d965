// A queue that a spooler of an earlier release left in the runtime
// directory, where it kept everything (index, copies, lock) beside the
// socket: taken over into the queue directory, so that an upgrade loses no
// queued file.
#pragma once

#include "utilities/printspool/print_queue.h"

namespace printspool {

// Whether such a spooler still holds its lock in the runtime directory:
// then it is resident, and serves the socket there.
bool runtime_spooler_lives(int run_fd);

// Appends the files of the queue in run_fd to q, their copies moved into
// queue_fd, and removes the index there; answers how many were taken.  A
// copy that cannot be moved (no room) stays where it was, with an index
// there naming it, for a later start.
int runtime_queue_take(int run_fd, int queue_fd, Queue& q);

}  // namespace printspool
