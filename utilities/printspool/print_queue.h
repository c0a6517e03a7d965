// The resident spooler's queue: at most 32 files, the first being printed.
// Each entry keeps the DOS path it was queued under (what the queue call
// shows and cancel matches) and the number of its copy in the spool
// directory, which holds the file's bytes as they were when it was queued.
// The queue's index lives in the queue directory too, so that a queue
// outlives the spooler that held it.
//
// The copies are the jobs; the index only adds what a copy cannot say (the
// hold, how far printing went).  A copy's name carries its number, which
// gives its place in the queue, and its DOS name, so that a queue whose
// index is damaged or gone is rebuilt from the copies alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/spool.h"
#include "platform/spool_wire.h"

namespace printspool {

// How far printing of a job went, as the index keeps it.
enum JobState : std::uint32_t {
    job_waiting = 0,  // not begun, or its last try ended (failed, cancelled)
    job_begun = 1,    // the printer has some of it
    job_handed = 2,   // the printer has all of it; its answer has not come
};

struct Job {
    char name[pc::spool_entry_size];  // full DOS path, NUL-terminated
    std::uint32_t seq;                // its copy's number
    std::uint32_t started;            // a JobState (earlier releases: 0 or 1)
};

struct Queue {
    Job jobs[pc::spool_queue_max];
    int count;
    std::uint32_t next_seq;
    bool held;                        // by the queue call, until a release
    char fault[pc::spool_fault_max];  // the printer failed on the head job: why, "" else
};

// Appends name (a DOS path) with the next number: 0, or a spooler error
// negated (dos_err_file_not_found an empty name, spool_name_too_long,
// spool_queue_full).  *seq gets the
// number given.
int queue_add(Queue& q, const char* name, std::uint32_t* seq);
// Removes every job matching the pattern, keeping the others in order; the
// jobs removed go to gone (room for spool_queue_max).  Answers how many
// went; *head is set when the first job was one of them.
int queue_cancel(Queue& q, const char* pattern, Job* gone, bool* head);
// Removes the first job (printed).
void queue_pop(Queue& q);
// Removes the job of number seq, copied to *gone: false when there is none.
bool queue_remove(Queue& q, std::uint32_t seq, Job* gone);

// The name of a job's copy in the queue directory: the prefix, the number
// in 8 hexadecimal digits, a dot and the DOS name ('/', '%' and bytes
// outside printable ASCII as %XX).  Earlier releases named it by the
// number alone.
inline constexpr int job_file_max = 240;
void job_file_name(const Job& j, char out[job_file_max]);
// Opens a job's copy for reading (either form of its name): the
// descriptor, or -1 with errno.
int job_copy_open(int dir_fd, const Job& j);
// Removes a job's copy (either form of its name).
void job_copy_remove(int dir_fd, const Job& j);

// Writes the index into the queue directory through a new file renamed
// over the old one, so that it is always whole, and waits until both the
// file and the directory are on the disk: 0, or -1 with errno.
int queue_save(int dir_fd, const Queue& q);

// What queue_load found beyond the queue itself.
struct LoadNote {
    bool missing = false;  // there was no index
    std::string damage;    // why the index could not be read whole; "" when it could
    int unrecorded = 0;    // copies no readable record named, queued all the same
    int beyond = 0;        // copies kept on the disk for want of room in the queue
};

// Builds the queue from the copies in the queue directory, in the order of
// their numbers, with what the index says of each one it names (a record
// whose copy is gone was printed or cancelled: it is left out).  Every
// copy is queued, whatever became of the index; none is ever removed here.
// Copies of an earlier release are renamed to carry their DOS name.
void queue_load(int dir_fd, Queue& q, LoadNote& note);

}  // namespace printspool
