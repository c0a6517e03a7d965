// The resident spooler's queue: at most 32 files, the first being printed.
// Each entry keeps the DOS path it was queued under (what the queue call
// shows and cancel matches) and the host file, opened when it was queued so
// that what is printed is the file that was checked.
#pragma once

#include <sys/types.h>

#include "platform/spool.h"

namespace printspool {

struct Job {
    char name[pc::spool_entry_size];  // full DOS path, NUL-terminated
    int fd;                           // the file, open for reading
    off_t done;                       // bytes of it already printed
};

struct Queue {
    Job jobs[pc::spool_queue_max];
    int count;
};

// Queues name (a DOS path) with its host file: 0, or a DOS error negated.
int queue_submit(Queue& q, const char* name, const char* host_path);
// Removes every job matching the pattern; answers how many went, and sets
// *head when the job being printed was one of them.
int queue_cancel(Queue& q, const char* pattern, bool* head);
void queue_clear(Queue& q);
// Removes the first job (printed, or given up).
void queue_pop(Queue& q);

}  // namespace printspool
