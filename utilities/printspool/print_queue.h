// The resident spooler's queue: at most 32 files, the first being printed.
// Each entry keeps the DOS path it was queued under (what the queue call
// shows and cancel matches) and the number of its copy in the spool
// directory, which holds the file's bytes as they were when it was queued.
// The queue's index lives in the queue directory too, so that a queue
// outlives the spooler that held it.
#pragma once

#include <cstdint>

#include "platform/spool.h"

namespace printspool {

struct Job {
    char name[pc::spool_entry_size];  // full DOS path, NUL-terminated
    std::uint32_t seq;                // its copy is spool_job_prefix + seq
    std::uint32_t started;            // 1 once printing of it began
};

struct Queue {
    Job jobs[pc::spool_queue_max];
    int count;
    std::uint32_t next_seq;
};

// Appends name (a DOS path) with the next number: 0, or a spooler error
// negated (dos_err_file_not_found an empty name, spool_name_too_long,
// spool_queue_full).  *seq gets the
// number given.
int queue_add(Queue& q, const char* name, std::uint32_t* seq);
// Removes every job matching the pattern, keeping the others in order; the
// numbers of those removed go to gone (room for spool_queue_max).  Answers
// how many went; *head is set when the first job was one of them.
int queue_cancel(Queue& q, const char* pattern, std::uint32_t* gone, bool* head);
// Removes the first job (printed).
void queue_pop(Queue& q);
// Removes the job of number seq, its name copied to name: false when there
// is none.
bool queue_remove(Queue& q, std::uint32_t seq, char name[pc::spool_entry_size]);

// The name of a job's copy in the queue directory.
void job_file_name(std::uint32_t seq, char out[32]);

// Writes the index into the queue directory through a new file renamed
// over the old one, so that it is always whole, and waits until both the
// file and the directory are on the disk: 0, or -1 with errno.
int queue_save(int dir_fd, const Queue& q);
// Reads the index back, keeping only jobs whose copy is still there: 0, or
// -1 when there is none or it is damaged (the queue is then empty).
int queue_load(int dir_fd, Queue& q);

}  // namespace printspool
