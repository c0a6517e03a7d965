// The host's spooler calls: one request and one reply over the private
// socket of the resident spooler (utilities/printspool).  The connection is
// kept while calls follow each other closely (the spooler closes one that
// stays silent) and made again when the spooler was restarted.  A file is
// submitted as a copy that the caller writes into the queue directory, so
// the spooler prints what was submitted, keeps it across a restart, and
// never waits on the caller's disk.  The socket is looked for in the
// runtime directory, then where the queue's owner says it is.
#include "platform/spool.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/dos_path.h"
#include "platform/host/host_state.h"
#include "platform/host/spool_host.h"
#include "platform/host/spool_socket.h"
#include "platform/spool_wire.h"

namespace pc::host {

int spool_program_find(const char* name, std::string& host, bool report);
int spool_program_install(const char* name);

// The connection of a child of fork() is its parent's, left to it.
SpoolState::~SpoolState() {
    if (conn >= 0 && conn_pid == ::getpid()) ::close(conn);
}

// A connection silent this long is made anew rather than reused, well
// before the spooler closes it (spool_silent_ms in the spooler).
constexpr long long reuse_ms = 1000;

static long long now_ms() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

static void drop(SpoolState& s) {
    if (s.conn >= 0) ::close(s.conn);
    s.conn = -1;
}

static int connect_to(const std::string& path) {
    sockaddr_un addr;
    int fd = spool_socket(path, &addr);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        !spool_peer_is_us(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The connection to the resident spooler, or -1 when none answers: the one
// whose socket is in this session's runtime directory, else the one that
// owns the queue, wherever its socket is (another session's).
static int connection(SpoolState& s) {
    std::string run;
    if (spool_run_dir(run, false) != 0) return drop(s), -1;
    std::string path = run + "/" + spool_socket_name;
    if (s.conn >= 0 && s.conn_pid != ::getpid()) {
        ::close(s.conn);  // the parent's: replies would go to either process
        s.conn = -1;
    }
    if (s.conn >= 0 && path == s.conn_path && now_ms() - s.conn_used < reuse_ms) return s.conn;
    drop(s);
    int fd = connect_to(path);
    std::string queue;
    if (fd < 0 && spool_queue_dir(queue, false) == 0) {
        std::string live = spool_live_socket(queue);
        if (!live.empty() && live != path) fd = connect_to(live);
    }
    if (fd < 0) return -1;
    timeval tv{5, 0};  // a spooler that stops answering is busy, not a hang
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    s.conn = fd;
    s.conn_pid = ::getpid();
    s.conn_path = path;
    return s.conn;
}

// One round trip.  0 with the reply in s.reply; spool_gone when no spooler
// is resident; -9 (busy) when it took the request but gave no answer.  A
// request is sent again only when the first send failed, so no call is
// carried out twice.
static int call(SpoolState& s, const SpoolRequest& rq) {
    SpoolReply& reply = s.reply;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = connection(s);
        if (fd < 0) return spool_gone;
        ssize_t sent = ::send(fd, &rq, sizeof rq, MSG_NOSIGNAL);
        if (sent != static_cast<ssize_t>(sizeof rq)) {
            drop(s);  // a connection to a spooler that has gone
            continue;
        }
        ssize_t got;
        do got = ::recv(fd, &reply, sizeof reply, 0);
        while (got < 0 && errno == EINTR);
        s.conn_used = now_ms();
        if (got == static_cast<ssize_t>(sizeof reply) && reply.magic == spool_magic) {
            reply.fault[sizeof reply.fault - 1] = 0;
            return 0;
        }
        drop(s);
        return got == 0 || (got < 0 && errno == ECONNRESET) ? spool_gone : -spool_busy;
    }
    return spool_gone;
}

static SpoolRequest request(SpoolCall c) {
    SpoolRequest rq{};
    rq.magic = spool_magic;
    rq.call = c;
    return rq;
}

static bool copy_name(char* to, const char* from) {
    size_t n = std::strlen(from);
    if (n >= spool_dos_name_max) return false;
    std::memcpy(to, from, n + 1);
    return true;
}

static int simple(const Machine* m, SpoolCall c) {
    SpoolState& s = host_of(m).spool;
    SpoolRequest rq = request(c);
    int r = call(s, rq);
    return r ? r : s.reply.code;
}

static int sp_install_check(const Machine* m) {
    SpoolState& s = host_of(m).spool;
    SpoolRequest rq = request(spool_call_status);
    if (call(s, rq) == 0) return s.reply.code & 0xFF;
    std::string found;
    if (spool_program_find("PRINT.EXE", found, false) == 0 ||
        spool_program_find("PRINT.COM", found, false) == 0)
        return spool_may_install;
    return spool_may_not_install;
}

// DOS's answer for a host file that cannot be opened.
static int open_error(int err) {
    switch (err) {
        case ENOENT:
            return -dos_err_file_not_found;
        case ENOTDIR:
        case ELOOP:
            return -dos_err_path_not_found;
        case EMFILE:
        case ENFILE:
            return -dos_err_too_many_open;
        case ENAMETOOLONG:
            return -spool_name_too_long;
        default:
            return -dos_err_access_denied;
    }
}

// DOS's answer for a copy into the queue directory that failed: no room on
// its disk (or in the user's quota) is said as such.
static int copy_error(int err) {
    return err == ENOSPC || err == EDQUOT ? -dos_err_disk_full : -dos_err_access_denied;
}

// 0, or the errno of the read or write that failed.
static int copy_all(int from, int to) {
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t r = ::read(from, buf.data(), buf.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno;
        if (r == 0) return 0;
        for (ssize_t done = 0; done < r;) {
            ssize_t w = ::write(to, buf.data() + done, static_cast<size_t>(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            if (w == 0) return ENOSPC;
            done += w;
        }
    }
}

// Copies the file into the queue directory under a fresh name: 0 with the
// directory's descriptor and the name, or a DOS error negated.
static int copy_in(SpoolState& s, int from, int& dir_fd, char name[spool_data_name_max]) {
    std::string dir;
    if (spool_queue_dir(dir, false) != 0 || (dir_fd = spool_dir_open(dir)) < 0) return spool_gone;
    int to = -1;
    for (int tries = 0; to < 0 && tries < 100; ++tries) {
        std::snprintf(name, spool_data_name_max, "%s%ld.%lld.%u", spool_new_prefix,
                      static_cast<long>(::getpid()), now_ms(), s.serial++);
        to = ::openat(dir_fd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (to < 0 && errno != EEXIST) break;
    }
    if (to < 0) return copy_error(errno);
    // On the disk before the spooler takes it, so that a queue kept over a
    // restart of the machine never names a copy that lost its bytes.
    int err = copy_all(from, to);
    if (err == 0 && ::fdatasync(to) != 0) err = errno;
    if (::close(to) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlinkat(dir_fd, name, 0);
        return copy_error(err);
    }
    return 0;
}

static int sp_submit(const Machine* m, const SpoolPacket* packet) {
    SpoolState& s = host_of(m).spool;
    if (!packet || packet->level != 0 || !packet->name) return -dos_err_function;
    SpoolRequest rq = request(spool_call_submit);
    if (!copy_name(rq.dos_name, packet->name)) return -spool_name_too_long;
    std::string host;
    int r = dos_path_to_host(packet->name, host);
    if (r != 0) return r;
    if (connection(s) < 0) return spool_gone;  // no copy for a spooler that is not there
    // Non-blocking, so that a FIFO named by mistake cannot stall the caller.
    int from = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (from < 0) return open_error(errno);
    struct stat st;
    if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(from);
        return -dos_err_access_denied;  // a directory or a device: DOS refuses to open it as a file
    }
    int dir_fd = -1;
    r = copy_in(s, from, dir_fd, rq.data_name);
    ::close(from);
    if (r == 0) {
        r = call(s, rq);
        if (r == 0) r = s.reply.code;
        // Not taken: the copy goes.  (Taken, it has a queue name by now.)
        if (r != 0) ::unlinkat(dir_fd, rq.data_name, 0);
    }
    if (dir_fd >= 0) ::close(dir_fd);
    return r;
}

static int sp_cancel(const Machine* m, const char* pattern) {
    SpoolState& s = host_of(m).spool;
    SpoolRequest rq = request(spool_call_cancel);
    if (!copy_name(rq.dos_name, pattern)) return -spool_name_too_long;
    int r = call(s, rq);
    return r ? r : s.reply.code;
}

static int sp_cancel_all(const Machine* m) {
    return simple(m, spool_call_cancel_all);
}

static int sp_queue(const Machine* m, const char** queue) {
    SpoolReply& reply = host_of(m).spool.reply;
    SpoolRequest rq = request(spool_call_queue);
    int r = call(host_of(m).spool, rq);
    if (r) return r;
    if (reply.code) return reply.code;
    if (reply.count > spool_queue_max) return -dos_err_function;
    // The spooler's entries end with an empty one; make sure of it here.
    reply.entries[reply.count][0] = 0;
    for (auto& e : reply.entries) e[spool_entry_size - 1] = 0;
    if (queue) *queue = &reply.entries[0][0];
    return static_cast<int>(reply.count);
}

static int sp_release(const Machine* m) {
    return simple(m, spool_call_release);
}

static int sp_fault(const Machine* m, char* text, int n) {
    SpoolState& s = host_of(m).spool;
    const SpoolReply& reply = s.reply;
    SpoolRequest rq = request(spool_call_status);
    rq.want = spool_want_notice;
    if (int r = call(s, rq)) return r;
    int state = (reply.flags & spool_flag_fault     ? spool_state_failed
                 : reply.flags & spool_flag_waiting ? spool_state_waiting
                                                    : 0) |
                (reply.flags & spool_flag_rebuilt ? spool_state_rebuilt : 0);
    if (n > 0) std::snprintf(text, static_cast<size_t>(n), "%s", state & 3 ? reply.fault : "");
    return state;
}

static int sp_retry(const Machine* m) {
    return simple(m, spool_call_retry);
}

static int sp_install(const Machine*, const char* name) {
    return spool_program_install(name);
}

extern const SpoolOps spool_ops = {
    sp_install_check, sp_submit, sp_cancel, sp_cancel_all,  sp_queue,
    sp_release,       sp_fault,  sp_retry,  sp_install,
};

}  // namespace pc::host
