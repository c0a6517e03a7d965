#include "utilities/printspool/queue_takeover.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/spool_wire.h"

namespace printspool {

bool runtime_spooler_lives(int run_fd) {
    int lk = ::openat(run_fd, pc::spool_lock_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lk < 0) return false;
    bool held = ::flock(lk, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lk);
    return held;
}

// Copies one job's copy between the directories and puts it on the disk:
// false when it could not be done whole (nothing is left of the new copy
// then).
static bool copy_over(int from_dir, const Job& from, int to_dir, const char* to) {
    int in = job_copy_open(from_dir, from);
    if (in < 0) return false;
    int out = ::openat(to_dir, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buf[1 << 15];
    for (ssize_t n; ok && (n = ::read(in, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0 && ::write(out, buf, static_cast<size_t>(n)) == n;
    }
    ok = ok && ::fdatasync(out) == 0;
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    if (!ok && out >= 0) ::unlinkat(to_dir, to, 0);
    return ok;
}

int runtime_queue_take(int run_fd, int queue_fd, Queue& q) {
    Queue old{};
    LoadNote note;
    queue_load(run_fd, old, note);
    if (note.missing && old.count == 0) return 0;
    int taken = 0;
    Queue left{};
    left.next_seq = old.next_seq;
    for (int i = 0; i < old.count; ++i) {
        const Job& j = old.jobs[i];
        std::uint32_t seq;
        bool ok = q.count < pc::spool_queue_max && left.count == 0;
        if (ok) {
            Job moved = j;
            moved.seq = q.next_seq;
            moved.started = job_waiting;
            char to[job_file_max];
            job_file_name(moved, to);
            ok = copy_over(run_fd, j, queue_fd, to) && queue_add(q, j.name, &seq) == 0;
        }
        if (ok) {
            job_copy_remove(run_fd, j);
            ++taken;
        } else {
            left.jobs[left.count++] = j;  // kept, in order, for a later start
        }
    }
    if (left.count == 0)
        ::unlinkat(run_fd, pc::spool_index_name, 0);
    else
        queue_save(run_fd, left);
    return taken;
}

}  // namespace printspool
