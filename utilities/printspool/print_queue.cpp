#include "utilities/printspool/print_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace printspool {

// DOS's answer for a host file that cannot be opened.
static int open_error(int err) {
    switch (err) {
        case ENOENT:
            return -2;
        case ENOTDIR:
        case ELOOP:
            return -3;
        case EMFILE:
        case ENFILE:
            return -4;
        case ENAMETOOLONG:
            return -12;
        default:
            return -5;
    }
}

int queue_submit(Queue& q, const char* name, const char* host_path) {
    size_t len = std::strlen(name);
    if (len == 0) return -2;
    if (len >= sizeof q.jobs[0].name) return -12;
    if (q.count >= pc::spool_queue_max) return -8;
    if (host_path[0] != '/') return -3;
    // Non-blocking, so that a FIFO named by mistake cannot stall the spooler.
    int fd = ::open(host_path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return open_error(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -5;  // a directory or a device: DOS refuses to open it as a file
    }
    Job& j = q.jobs[q.count++];
    std::memcpy(j.name, name, len + 1);
    j.fd = fd;
    j.done = 0;
    return 0;
}

int queue_cancel(Queue& q, const char* pattern, bool* head) {
    int kept = 0, gone = 0;
    *head = false;
    for (int i = 0; i < q.count; ++i) {
        if (pc::spool_name_matches(pattern, q.jobs[i].name)) {
            ::close(q.jobs[i].fd);
            if (i == 0) *head = true;
            ++gone;
        } else {
            q.jobs[kept++] = q.jobs[i];
        }
    }
    q.count = kept;
    return gone;
}

void queue_clear(Queue& q) {
    for (int i = 0; i < q.count; ++i) ::close(q.jobs[i].fd);
    q.count = 0;
}

void queue_pop(Queue& q) {
    if (q.count == 0) return;
    ::close(q.jobs[0].fd);
    std::memmove(&q.jobs[0], &q.jobs[1], sizeof(Job) * static_cast<size_t>(q.count - 1));
    --q.count;
}

}  // namespace printspool
