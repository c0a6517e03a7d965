/*
 * Moves a queue left in one directory onto the end of another, and tells by a lock whether the
 * spooler of the old one still runs. Each copy is written whole and synced under its new name
 * before its job joins q, and only then is the old copy removed. The index for q is not written
 * here: the caller saves it when the count returned is not zero.
 */
#include "utilities/printspool/queue_takeover.h"

#include <cerrno>

#include "platform/host/spool_device.h"
#include "platform/spool_wire.h"

namespace printspool {

namespace dev = pc::spool_device;

bool runtime_spooler_lives(int run_fd) {
    int lk = dev::open_lock(run_fd, pc::spool_lock_name, false);
    if (lk < 0) return false;
    // A lock refused for any reason but EWOULDBLOCK counts as no spooler alive.
    bool held = !dev::lock_take(lk) && errno == EWOULDBLOCK;
    dev::close(lk);
    return held;
}

// Copies one job's copy between the directories and puts it on the disk:
// false when it could not be done whole (nothing is left of the new copy
// then).
static bool copy_over(int from_dir, const Job& from, int to_dir, const char* to) {
    int in = job_copy_open(from_dir, from);
    if (in < 0) return false;
    int out = dev::create_new(to_dir, to);
    bool ok = out >= 0;
    char buf[1 << 15];
    for (long n; ok && (n = dev::read(in, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        // A short write counts as a failure too.
        ok = n > 0 && dev::write(out, buf, static_cast<size_t>(n)) == n;
    }
    ok = ok && dev::data_sync(out);
    if (out >= 0 && dev::close(out) != 0) ok = false;
    dev::close(in);
    if (!ok && out >= 0) dev::remove(to_dir, to);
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
        // Once one job stays, all after it stay, so none overtakes it: if the second of three
        // fails, left holds the second and third.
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
        dev::remove(run_fd, pc::spool_index_name);
    else
        queue_save(run_fd, left);
    return taken;
}

}  // namespace printspool
