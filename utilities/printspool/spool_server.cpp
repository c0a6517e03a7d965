#include "utilities/printspool/spool_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/spool_wire.h"
#include "utilities/printspool/print_queue.h"
#include "utilities/printspool/printer_out.h"

namespace printspool {

using pc::SpoolReply;
using pc::SpoolRequest;

static volatile sig_atomic_t stop = 0;
static void on_stop(int) {
    stop = 1;
}

inline constexpr int max_clients = 128;
inline constexpr long chunk_max = 4096;

struct Server {
    Queue queue{};
    bool held = false;
    Printer printer;
    bool job_open = false;   // the printer has a job for the head of the queue
    long long retry_at = 0;  // the device failed: try again then
    double credit = 0;       // bytes the pace allows now
    long long last_ms = 0;
    long pace = 0;
};

static long long now_ms() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

static void end_job(Server& s) {
    if (s.job_open) printer_close(s.printer);
    s.job_open = false;
}

// A string field holds a NUL within its size.
static bool terminated(const char* f, size_t n) {
    return std::memchr(f, 0, n) != nullptr;
}

static void handle(Server& s, const SpoolRequest& rq, SpoolReply& rp) {
    rp = SpoolReply{};
    rp.magic = pc::spool_magic;
    bool names_ok = terminated(rq.dos_name, sizeof rq.dos_name) &&
                    terminated(rq.host_path, sizeof rq.host_path);
    bool head = false;
    switch (rq.call) {
        case pc::spool_call_status:
            rp.code = pc::spool_installed;
            break;
        case pc::spool_call_submit:
            s.held = false;
            rp.code = names_ok ? queue_submit(s.queue, rq.dos_name, rq.host_path) : -1;
            break;
        case pc::spool_call_cancel:
            s.held = false;
            if (!names_ok) {
                rp.code = -1;
                break;
            }
            queue_cancel(s.queue, rq.dos_name, &head);
            if (head) end_job(s);
            break;
        case pc::spool_call_cancel_all:
            s.held = false;
            end_job(s);
            queue_clear(s.queue);
            break;
        case pc::spool_call_queue:
            s.held = true;
            rp.count = static_cast<std::uint32_t>(s.queue.count);
            for (int i = 0; i < s.queue.count; ++i)
                std::memcpy(rp.entries[i], s.queue.jobs[i].name, sizeof rp.entries[i]);
            break;
        case pc::spool_call_release:
            s.held = false;
            break;
        default:
            rp.code = -1;  // function invalid
    }
}

// Moves the head of the queue on by what the pace allows.
static void print_step(Server& s, long long now) {
    double dt = static_cast<double>(now - s.last_ms);
    s.last_ms = now;
    if (s.held || s.queue.count == 0) {
        s.credit = 0;
        return;
    }
    if (!s.job_open) {
        if (now < s.retry_at) return;
        int r = printer_open(s.printer);
        if (r < 0) s.retry_at = now + 1000;  // the device is off line
        if (r != 0) return;
        s.job_open = true;
        s.credit = 0;
        dt = 0;
    }
    long n = chunk_max;
    if (s.pace > 0) {
        s.credit += dt * static_cast<double>(s.pace) / 1000.0;
        if (s.credit > static_cast<double>(s.pace) + chunk_max) s.credit = s.pace + chunk_max;
        n = static_cast<long>(s.credit);
        if (n > chunk_max) n = chunk_max;
        if (n <= 0) return;
    }
    Job& j = s.queue.jobs[0];
    char buf[chunk_max];
    ssize_t got = ::pread(j.fd, buf, static_cast<size_t>(n), j.done);
    if (got <= 0) {  // the whole file went out (or it can be read no further)
        end_job(s);
        queue_pop(s.queue);
        return;
    }
    long w = printer_write(s.printer, buf, got);
    if (w < 0) {  // the command ended early: this file is over for it
        end_job(s);
        queue_pop(s.queue);
        return;
    }
    j.done += w;
    if (s.pace > 0) s.credit -= static_cast<double>(w);
}

static bool socket_ours(const std::string& path, const struct stat& mine) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && st.st_ino == mine.st_ino && st.st_dev == mine.st_dev;
}

int server_run(const ServerConfig& cfg) {
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);

    struct stat mine;
    if (::lstat(cfg.socket_path.c_str(), &mine) != 0) return 1;

    Server s;
    s.pace = cfg.pace;
    s.printer = cfg.printer;
    s.last_ms = now_ms();
    long long next_check = s.last_ms + 1000;
    std::vector<pollfd> fds{{cfg.listen_fd, POLLIN, 0}};
    SpoolRequest rq;
    SpoolReply rp;

    while (!stop) {
        bool printing = !s.held && s.queue.count > 0;
        bool waiting = printing && !s.job_open && s.printer.child > 0;  // the last command
        int timeout = printing ? (s.pace > 0 || s.printer.command ? (waiting ? 5 : 20) : 0) : 1000;
        if (printing && s.job_open && s.printer.command) {
            // Wait for the command to take more as well as for calls.
            fds.push_back({s.printer.fd, POLLOUT, 0});
        }
        int r = ::poll(fds.data(), fds.size(), timeout);
        if (printing && s.job_open && s.printer.command) fds.pop_back();
        if (r < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            int c = ::accept4(cfg.listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (c >= 0) {
                // Another user's program is refused: the queue is this user's.
                if (!pc::spool_peer_is_us(c) || fds.size() > max_clients)
                    ::close(c);
                else
                    fds.push_back({c, POLLIN, 0});
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            bool keep = false;
            if (fds[i].revents & POLLIN) {
                // MSG_TRUNC tells the packet's real size: anything but one
                // whole request is refused by closing the connection.
                ssize_t n = ::recv(fds[i].fd, &rq, sizeof rq, MSG_TRUNC | MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    keep = true;
                } else if (n == static_cast<ssize_t>(sizeof rq) &&
                           rq.magic == pc::spool_magic) {
                    handle(s, rq, rp);
                    keep = ::send(fds[i].fd, &rp, sizeof rp, MSG_DONTWAIT | MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(sizeof rp);
                }
            }
            if (!keep) {
                ::close(fds[i].fd);
                fds.erase(fds.begin() + static_cast<long>(i));
                --i;
            }
        }
        long long now = now_ms();
        print_step(s, now);
        printer_reap(s.printer);
        if (now >= next_check) {
            next_check = now + 1000;
            if (!socket_ours(cfg.socket_path, mine))
                break;  // another spooler took over, or cleanup
        }
    }
    end_job(s);
    queue_clear(s.queue);
    if (socket_ours(cfg.socket_path, mine)) ::unlink(cfg.socket_path.c_str());
    return 0;
}

}  // namespace printspool
