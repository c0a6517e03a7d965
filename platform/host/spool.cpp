// The host's spooler calls: one request and one reply over the private
// socket of the resident spooler (utilities/printspool).  The connection is
// kept for the run and made again when the spooler was restarted.
#include "platform/spool.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host/dos_path.h"
#include "platform/spool_wire.h"

namespace pc::host {

int spool_program_find(const char* name, std::string& host);
int spool_program_start(const char* name);

static int conn = -1;
static pid_t conn_pid = -1;  // a child of fork() makes its own connection
static std::string conn_path;
static SpoolReply reply;  // the last reply; queue entries point into it

static void drop() {
    if (conn >= 0) ::close(conn);
    conn = -1;
}

// The connection to the resident spooler, or -1 when none answers.
static int connection() {
    std::string dir;
    if (spool_dir(dir, false) != 0) return drop(), -1;
    std::string path = dir + "/" + spool_socket_name;
    if (conn >= 0 && conn_pid != ::getpid()) {
        ::close(conn);  // the parent's: replies would go to either process
        conn = -1;
    }
    if (conn >= 0 && path == conn_path) return conn;
    drop();
    sockaddr_un addr;
    int fd = spool_socket(path, &addr);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        !spool_peer_is_us(fd)) {
        ::close(fd);
        return -1;
    }
    timeval tv{5, 0};  // a spooler that stops answering is busy, not a hang
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    conn = fd;
    conn_pid = ::getpid();
    conn_path = path;
    return conn;
}

// One round trip.  0 with the reply in `reply`; spool_gone when no spooler
// is resident; -9 (busy) when it took the request but gave no answer.  A
// request is sent again only when the first send failed, so no call is
// carried out twice.
static int call(const SpoolRequest& rq) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = connection();
        if (fd < 0) return spool_gone;
        ssize_t sent = ::send(fd, &rq, sizeof rq, MSG_NOSIGNAL);
        if (sent != static_cast<ssize_t>(sizeof rq)) {
            drop();  // a connection to a spooler that has gone
            continue;
        }
        ssize_t got;
        do got = ::recv(fd, &reply, sizeof reply, 0);
        while (got < 0 && errno == EINTR);
        if (got == static_cast<ssize_t>(sizeof reply) && reply.magic == spool_magic) return 0;
        drop();
        return got == 0 || (got < 0 && errno == ECONNRESET) ? spool_gone : -9;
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

static int simple(SpoolCall c) {
    SpoolRequest rq = request(c);
    int r = call(rq);
    return r ? r : reply.code;
}

static int sp_install_check() {
    SpoolRequest rq = request(spool_call_status);
    if (call(rq) == 0) return reply.code & 0xFF;
    std::string found;
    if (spool_program_find("PRINT.EXE", found) == 0 || spool_program_find("PRINT.COM", found) == 0)
        return spool_may_install;
    return spool_may_not_install;
}

static int sp_submit(const SpoolPacket* packet) {
    if (!packet || packet->level != 0 || !packet->name) return -1;
    SpoolRequest rq = request(spool_call_submit);
    if (!copy_name(rq.dos_name, packet->name)) return -12;
    std::string host;
    int r = dos_path_to_host(packet->name, host);
    if (r != 0) return r;
    if (host.size() >= spool_host_path_max) return -12;
    std::memcpy(rq.host_path, host.c_str(), host.size() + 1);
    r = call(rq);
    return r ? r : reply.code;
}

static int sp_cancel(const char* pattern) {
    SpoolRequest rq = request(spool_call_cancel);
    if (!copy_name(rq.dos_name, pattern)) return -12;
    int r = call(rq);
    return r ? r : reply.code;
}

static int sp_cancel_all() {
    return simple(spool_call_cancel_all);
}

static int sp_queue(const char** queue) {
    SpoolRequest rq = request(spool_call_queue);
    int r = call(rq);
    if (r) return r;
    if (reply.code) return reply.code;
    if (reply.count > spool_queue_max) return -1;
    // The spooler's entries end with an empty one; make sure of it here.
    reply.entries[reply.count][0] = 0;
    for (auto& e : reply.entries) e[spool_entry_size - 1] = 0;
    if (queue) *queue = &reply.entries[0][0];
    return static_cast<int>(reply.count);
}

static int sp_release() {
    return simple(spool_call_release);
}

extern const SpoolOps spool_ops = {
    sp_install_check, sp_submit,  sp_cancel,           sp_cancel_all,
    sp_queue,         sp_release, spool_program_start,
};

}  // namespace pc::host
