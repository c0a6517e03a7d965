/*
 * Keeps the print queue as a packed array in memory and as an index file in the queue directory.
 * Adding, cancelling, popping and removing change only the array; the caller must then call
 * queue_save to make the change last, and queue_load rebuilds the array at the next start. Jobs
 * are known by sequence number, which also names each job's copy, so numbers must not repeat among
 * queued jobs. The copies themselves are neither created nor removed here.
 */
#include "utilities/printspool/print_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/spool_wire.h"

namespace printspool {

int queue_add(Queue& q, const char* name, std::uint32_t* seq) {
    size_t len = std::strlen(name);
    if (len == 0) return -pc::dos_err_file_not_found;
    // Equal is too long as well: the copy below takes len + 1 bytes, NUL included.
    if (len >= sizeof q.jobs[0].name) return -pc::spool_name_too_long;
    if (q.count >= pc::spool_queue_max) return -pc::spool_queue_full;
    Job& j = q.jobs[q.count++];
    std::memset(&j, 0, sizeof j);
    std::memcpy(j.name, name, len + 1);
    j.seq = q.next_seq++;
    *seq = j.seq;
    return 0;
}

int queue_cancel(Queue& q, const char* pattern, std::uint32_t* gone, bool* head) {
    int kept = 0, n = 0;
    *head = false;
    for (int i = 0; i < q.count; ++i) {
        if (pc::spool_name_matches(pattern, q.jobs[i].name)) {
            gone[n++] = q.jobs[i].seq;
            if (i == 0) *head = true;
        } else {
            // kept never passes i, so packing in place overwrites only entries already examined:
            // of A, B, C with B matching, C lands in slot 1 and count becomes 2.
            q.jobs[kept++] = q.jobs[i];
        }
    }
    q.count = kept;
    return n;
}

void queue_pop(Queue& q) {
    if (q.count == 0) return;
    std::memmove(&q.jobs[0], &q.jobs[1], sizeof(Job) * static_cast<size_t>(q.count - 1));
    --q.count;
}

bool queue_remove(Queue& q, std::uint32_t seq, char name[pc::spool_entry_size]) {
    for (int i = 0; i < q.count; ++i) {
        if (q.jobs[i].seq != seq) continue;
        std::memcpy(name, q.jobs[i].name, pc::spool_entry_size);
        std::memmove(&q.jobs[i], &q.jobs[i + 1], sizeof(Job) * static_cast<size_t>(q.count - i - 1));
        --q.count;
        return true;
    }
    return false;
}

void job_file_name(std::uint32_t seq, char out[32]) {
    std::snprintf(out, 32, "%s%08x", pc::spool_job_prefix, static_cast<unsigned>(seq));
}

// The index: a header, then one fixed record a job.
namespace {

constexpr std::uint32_t index_magic = 0x51505354;  // "TSPQ"

// Header and Job records go to the disk as raw memory, so changing either struct's layout changes
// the file format, and index_magic is the only mark that tells formats apart.
struct IndexHeader {
    std::uint32_t magic;
    std::uint32_t count;
    std::uint32_t next_seq;
};

bool write_all(int fd, const void* p, size_t n) {
    return ::write(fd, p, n) == static_cast<ssize_t>(n);
}

}  // namespace

int queue_save(int dir_fd, const Queue& q) {
    char tmp[64];
    std::snprintf(tmp, sizeof tmp, "%s.new", pc::spool_index_name);
    ::unlinkat(dir_fd, tmp, 0);
    int fd = ::openat(dir_fd, tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    IndexHeader h{index_magic, static_cast<std::uint32_t>(q.count), q.next_seq};
    // The new file's bytes reach the disk before its name replaces the old
    // one, and the directory after, so that the rename (and the renames and
    // removals of copies before it) are there too: after a crash the index
    // is the old one or the new one, whole.
    bool ok = write_all(fd, &h, sizeof h) &&
              write_all(fd, q.jobs, sizeof(Job) * static_cast<size_t>(q.count)) &&
              ::fdatasync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok || ::renameat(dir_fd, tmp, dir_fd, pc::spool_index_name) != 0) {
        // unlinkat may change errno, which the caller reads for the reason.
        int err = errno;
        ::unlinkat(dir_fd, tmp, 0);
        errno = err;
        return -1;
    }
    return ::fsync(dir_fd) == 0 ? 0 : -1;
}

int queue_load(int dir_fd, Queue& q) {
    q = Queue{};
    int fd = ::openat(dir_fd, pc::spool_index_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    IndexHeader h{};
    Job jobs[pc::spool_queue_max];
    // count comes from the file, so it is bounded before it sizes the read into jobs.
    bool ok = ::read(fd, &h, sizeof h) == static_cast<ssize_t>(sizeof h) &&
              h.magic == index_magic && h.count <= pc::spool_queue_max;
    size_t want = ok ? sizeof(Job) * h.count : 0;
    ok = ok && ::read(fd, jobs, want) == static_cast<ssize_t>(want);
    ::close(fd);
    if (!ok) return -1;
    q.next_seq = h.next_seq;
    for (std::uint32_t i = 0; i < h.count; ++i) {
        Job& j = jobs[i];
        if (!std::memchr(j.name, 0, sizeof j.name) || j.name[0] == 0) continue;
        char file[32];
        job_file_name(j.seq, file);
        struct stat st;
        if (::fstatat(dir_fd, file, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        q.jobs[q.count++] = j;
        // Covers a header number that lags behind a record: next_seq 5 with a job 7 becomes 8, so
        // the next add cannot reuse that copy's name.
        if (j.seq >= q.next_seq) q.next_seq = j.seq + 1;
    }
    return 0;
}

}  // namespace printspool
