#include "utilities/printspool/spool_server.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/escape_text.h"
#include "platform/files.h"
#include "platform/host/spool_device.h"
#include "platform/spool_wire.h"
#include "utilities/printspool/print_queue.h"
#include "utilities/printspool/queue_takeover.h"
#include "utilities/printspool/spool_log.h"

namespace printspool {

using pc::SpoolReply;
using pc::SpoolRequest;

namespace dev = pc::spool_device;

inline constexpr long chunk_max = 4096;
// A copy a client began and never handed over is removed after this long.
inline constexpr long long abandoned_s = 3600;

struct Client {
    int fd;
    long long last;  // when it connected or last sent a request
    bool answer_due = false;  // reply holds its answer, sent at the end of the turn
    bool queued = false;      // the answer is that its file is queued, as job `seq`
    std::uint32_t seq = 0;
    SpoolReply reply{};
};

static long long now_ms() {
    return dev::steady_ms();
}

// A change of the queue is written out once for the loop's turn, by flush.
static void save(Server& s) {
    s.dirty = true;
}

// Puts every change of this turn on the disk in one write of the index,
// before any answer of the turn is sent: a client told that its file is
// queued (or cancelled) finds it so after a crash or a power cut.  When the
// disk refuses, the index is tried again at the next turn.  The time spent
// waiting on the disk is no printing time: the pace goes on from its end.
// False, with errno, when the index could not be written.
static bool flush(Server& s) {
    if (!s.dirty) return true;
    s.queue.held = s.held;
    std::snprintf(s.queue.fault, sizeof s.queue.fault, "%s", s.fault.c_str());
    int r = queue_save(s.dir, s.queue);
    int err = errno;
    std::string why = r == 0 ? "" : std::strerror(err);
    s.last_ms = now_ms();
    s.dirty = r != 0;
    if (!why.empty() && why != s.index_error)
        log_line(s.dir, "the queue's index could not be written: %s", why.c_str());
    s.index_error = why;
    if (r != 0) errno = err;
    return r == 0;
}

// A hold, set or ended, is kept over a restart.
static void set_held(Server& s, bool held) {
    if (s.held != held) save(s);
    s.held = held;
}

// Stops printing the head job, whatever the printer had of it.
static void end_job(Server& s) {
    if (s.phase != phase_idle) printer_abort(s.printer);
    if (s.data >= 0) dev::close(s.data);
    s.data = -1;
    s.phase = phase_idle;
}

// The reason names the printer setting and holds what the command wrote:
// kept, shown to clients and logged escaped.
static void hold_on_fault(Server& s, const std::string& why) {
    end_job(s);
    s.fault = pc::escape_text(why, true);
    s.queue.jobs[0].started = job_waiting;  // its try is over: nothing is cut off
    // On the disk before the log tells it: a spooler killed once the hold
    // is logged still starts held.
    save(s);
    flush(s);
    log_line(s.dir, "%s: not printed, the queue is held: %s", s.queue.jobs[0].name, s.fault.c_str());
}

// A string field holds a NUL within its size, and no control characters.
static bool field_ok(const char* f, size_t n) {
    const char* end = static_cast<const char*>(std::memchr(f, 0, n));
    if (!end) return false;
    for (const char* p = f; p < end; ++p)
        if (static_cast<unsigned char>(*p) < 32 || *p == 127) return false;
    return true;
}

// Takes the client's copy of a file into the queue.
static int take_submit(Server& s, const SpoolRequest& rq) {
    if (!field_ok(rq.dos_name, sizeof rq.dos_name) || !field_ok(rq.data_name, sizeof rq.data_name))
        return -pc::dos_err_function;
    size_t plen = std::strlen(pc::spool_new_prefix);
    if (std::strncmp(rq.data_name, pc::spool_new_prefix, plen) != 0 ||
        std::strchr(rq.data_name, '/'))
        return -pc::dos_err_function;
    dev::FileInfo st;
    if (dev::info(s.dir, rq.data_name, st) != 0) return -pc::dos_err_file_not_found;
    if (!st.regular || !st.ours) return -pc::dos_err_access_denied;
    std::uint32_t seq;
    if (int r = queue_add(s.queue, rq.dos_name, &seq)) return r;
    char file[job_file_max];
    job_file_name(s.queue.jobs[s.queue.count - 1], file);
    if (dev::rename(s.dir, rq.data_name, s.dir, file) != 0) {
        --s.queue.count;
        return errno == ENOSPC || errno == EDQUOT ? -pc::dos_err_disk_full
                                                   : -pc::dos_err_access_denied;
    }
    save(s);
    log_line(s.dir, "%s: queued, %lld bytes", rq.dos_name, st.size);
    return 0;
}

static void take_cancel(Server& s, const char* pattern, bool all) {
    Job gone[pc::spool_queue_max];
    bool head = false;
    int n;
    if (all) {
        n = s.queue.count;
        for (int i = 0; i < n; ++i) gone[i] = s.queue.jobs[i];
        head = n > 0;
        s.queue.count = 0;
    } else {
        n = queue_cancel(s.queue, pattern, gone, &head);
    }
    if (head) {
        end_job(s);
        s.fault.clear();  // the failure was that job's; the next one has its own try
    }
    for (int i = 0; i < n; ++i) job_copy_remove(s.dir, gone[i]);
    if (n > 0) {
        save(s);
        log_line(s.dir, "%d file%s cancelled (%s)", n, n == 1 ? "" : "s", all ? "all" : pattern);
    }
}

// Why the head job does not move, a hold aside (the queue call that lists
// the queue holds it meanwhile): the printer was not ready at the last
// try, or its command has the whole file and has not ended.  "" when it
// moves.
static std::string waiting_reason(const Server& s) {
    if (s.queue.count == 0) return "";
    if (s.phase == phase_idle && !s.waiting.empty())
        return "printer not ready: " + pc::escape_text(s.waiting, true);
    if (s.phase == phase_finishing && s.printer.command)
        return pc::escape_text("printer command \"" + s.printer.target +
                                   "\" has the whole file and has not ended",
                               true);
    return "";
}

static void handle(Server& s, const SpoolRequest& rq, SpoolReply& rp) {
    rp = SpoolReply{};
    rp.magic = pc::spool_magic;
    switch (rq.call) {
        case pc::spool_call_status:
            rp.code = pc::spool_installed;
            if (s.rebuilt) rp.flags |= pc::spool_flag_rebuilt;
            if (rq.want & pc::spool_want_notice) s.rebuilt = false;
            break;
        case pc::spool_call_submit:
            set_held(s, false);
            rp.code = take_submit(s, rq);
            break;
        case pc::spool_call_cancel:
            set_held(s, false);
            if (!field_ok(rq.dos_name, sizeof rq.dos_name)) {
                rp.code = -pc::dos_err_function;
                break;
            }
            take_cancel(s, rq.dos_name, false);
            break;
        case pc::spool_call_cancel_all:
            set_held(s, false);
            take_cancel(s, nullptr, true);
            break;
        case pc::spool_call_queue:
            set_held(s, true);
            rp.count = static_cast<std::uint32_t>(s.queue.count);
            for (int i = 0; i < s.queue.count; ++i)
                std::memcpy(rp.entries[i], s.queue.jobs[i].name, sizeof rp.entries[i]);
            break;
        case pc::spool_call_release:
            set_held(s, false);
            break;
        case pc::spool_call_retry:
            set_held(s, false);
            if (!s.fault.empty() && s.queue.count > 0)
                log_line(s.dir, "%s: printing it again from its start", s.queue.jobs[0].name);
            if (!s.fault.empty()) save(s);
            s.fault.clear();
            break;
        case pc::spool_call_stop:
            s.stopping = true;
            log_line(s.dir, "asked to stop");
            break;
        default:
            rp.code = -pc::dos_err_function;
    }
    if (!s.fault.empty()) {
        rp.flags |= pc::spool_flag_fault;
        std::snprintf(rp.fault, sizeof rp.fault, "%s", s.fault.c_str());
    } else if (std::string why = waiting_reason(s); !why.empty()) {
        rp.flags |= pc::spool_flag_waiting;
        std::snprintf(rp.fault, sizeof rp.fault, "%s", why.c_str());
    }
}

// Starts printing the head job: true when the printer has it.
static bool start_job(Server& s, long long now) {
    if (now < s.retry_at) return false;
    Job& j = s.queue.jobs[0];
    s.data = job_copy_open(s.dir, j);
    if (s.data < 0) {
        log_line(s.dir, "%s: its copy in the queue directory is gone (%s); dropped", j.name,
                 std::strerror(errno));
        queue_pop(s.queue);
        save(s);
        return false;
    }
    std::string why;
    char file[job_file_max];
    job_file_name(j, file);
    std::string path = s.dir_path + "/" + file;
    int r = printer_open(s.printer, j.name, path.c_str(), why);
    if (r != 0) {
        dev::close(s.data);
        s.data = -1;
        if (r < 0) {
            hold_on_fault(s, why);
        } else {
            s.retry_at = now + 1000;
            if (why != s.waiting)
                log_line(s.dir, "printer not ready, trying each second: %s",
                         pc::escape_text(why, true).c_str());
            s.waiting = why;
        }
        return false;
    }
    s.waiting.clear();
    s.phase = phase_writing;
    s.done = 0;
    s.credit = 0;
    j.started = job_begun;
    save(s);
    return true;
}

// The printer's answer is kept the moment it comes: the copy goes (a job
// whose copy is gone is printed, whatever the index says), then the index
// is written in this turn.
static void job_printed(Server& s) {
    Job& j = s.queue.jobs[0];
    job_copy_remove(s.dir, j);
    dev::sync(s.dir);
    log_line(s.dir, "%s: printed, %lld bytes", j.name, static_cast<long long>(s.done));
    dev::close(s.data);
    s.data = -1;
    s.phase = phase_idle;
    queue_pop(s.queue);
    save(s);
}

// Asks the printer whether it has printed the whole job, and acts on its answer.
static void finish_step(Server& s) {
    std::string why;
    int r = printer_finish(s.printer, why);
    if (r == 0) job_printed(s);
    if (r < 0) {
        s.phase = phase_idle;  // the printer's side of the job is closed already
        hold_on_fault(s, why);
    }
}

// Moves the head of the queue on by what the pace allows.
static void print_step(Server& s, long long now) {
    double dt = static_cast<double>(now - s.last_ms);
    s.last_ms = now;
    printer_poll(s.printer);
    if (s.held || !s.fault.empty() || s.queue.count == 0) {
        s.credit = 0;
        return;
    }
    if (s.phase == phase_idle) {
        if (!start_job(s, now)) return;
        // The mark that the job began goes to the disk before its first
        // byte goes to the printer: then the next turn writes.
        if (s.dirty) return;
        dt = 0;
    }
    std::string why;
    if (s.phase == phase_writing) {
        long n = chunk_max;
        if (s.pace > 0) {
            s.credit += dt * static_cast<double>(s.pace) / 1000.0;
            double most = static_cast<double>(s.pace) + chunk_max;
            if (s.credit > most) s.credit = most;
            n = s.credit < chunk_max ? static_cast<long>(s.credit) : chunk_max;
            if (n <= 0) return;
        }
        char buf[chunk_max];
        long got = dev::read_at(s.data, buf, static_cast<size_t>(n), s.done);
        if (got < 0) return hold_on_fault(s, std::string("reading the copy: ") + std::strerror(errno));
        // Before the printer can have all of the job, the index says so:
        // a spooler killed from then until the answer is kept knows that
        // the job may have printed whole.
        Job& j = s.queue.jobs[0];
        if (j.started != job_handed) {
            dev::FileInfo st;
            if (dev::info_of(s.data, st) == 0 && s.done + got >= st.size) {
                j.started = job_handed;
                save(s);
                return;  // written at the end of this turn; the bytes go at the next
            }
        }
        if (got > 0) {
            long w = printer_write(s.printer, buf, got, why);
            if (w < 0) return hold_on_fault(s, why);
            s.done += w;
            if (s.pace > 0) s.credit -= static_cast<double>(w);
            return;
        }
        s.phase = phase_finishing;
    }
    finish_step(s);
}

// The queue a spooler before this one left: every copy in the queue
// directory, with what its index says (see queue_load); copies a client
// began long ago and never handed over are removed.
static void resume_queue(Server& s) {
    LoadNote note;
    queue_load(s.dir, s.queue, note);
    s.held = s.queue.held;
    s.fault = s.queue.fault;
    long long now = dev::calendar_s();
    for (const std::string& name : dev::names(s.dir)) {
        const char* n = name.c_str();
        dev::FileInfo st;
        if (std::strncmp(n, pc::spool_new_prefix, std::strlen(pc::spool_new_prefix)) != 0 ||
            dev::info(s.dir, n, st) != 0)
            continue;
        if (now - st.changed_s > abandoned_s) dev::remove(s.dir, n);
    }
    save(s);
    int n = s.queue.count;
    if (!note.damage.empty() || (note.missing && n > 0)) {
        // Told once to the next caller that shows notices, and here.
        s.rebuilt = true;
        log_line(s.dir, "the queue's index could not be read (%s): %d file%s queued again from "
                 "their copies, in order",
                 note.missing ? "it is missing" : note.damage.c_str(), n, n == 1 ? "" : "s");
    } else if (note.unrecorded > 0) {
        log_line(s.dir, "%d file%s found in the queue directory with no record in the index; queued "
                 "again",
                 note.unrecorded, note.unrecorded == 1 ? "" : "s");
    }
    if (note.beyond > 0)
        log_line(s.dir, "%d more cop%s kept in the queue directory: the queue is full", note.beyond,
                 note.beyond == 1 ? "y" : "ies");
    log_line(s.dir, "started, %d file%s in the queue%s", n, n == 1 ? "" : "s",
             s.fault.empty() && s.held ? ", held" : "");
    if (n == 0) return;
    const Job& head = s.queue.jobs[0];
    if (!s.fault.empty())
        log_line(s.dir, "%s: not printed, the queue is held: %s", head.name, s.fault.c_str());
    else if (head.started == job_handed)
        log_line(s.dir, "%s: may have printed already (stopped before the printer answered); printing "
                 "it again from its start",
                 head.name);
    else if (head.started == job_begun)
        log_line(s.dir, "%s: cut off mid-print before; printing it again from its start", head.name);
}

static void accept_client(int listen_fd, std::vector<Client>& clients, long long now) {
    // Another user's program is refused: the queue is this user's.
    int c = dev::accept_ours(listen_fd);
    if (c < 0) return;
    if (static_cast<int>(clients.size()) >= spool_clients_max) {
        size_t oldest = 0;
        for (size_t i = 1; i < clients.size(); ++i)
            if (clients[i].last < clients[oldest].last) oldest = i;
        dev::close(clients[oldest].fd);
        clients.erase(clients.begin() + static_cast<long>(oldest));
    }
    clients.push_back({c, now});
}

// Carries out one request of a client, its answer due at the end of the
// turn: false when the connection is to go.
static bool serve(Server& s, Client& c, long long now) {
    SpoolRequest rq;
    // MSG_TRUNC tells the packet's real size: anything but one whole
    // request is refused by closing the connection.
    long n = dev::packet_take(c.fd, &rq, sizeof rq);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    if (n != static_cast<long>(sizeof rq) || rq.magic != pc::spool_magic) return false;
    c.last = now;
    handle(s, rq, c.reply);
    c.answer_due = true;
    // A file taken is the last of the queue.
    c.queued = rq.call == pc::spool_call_submit && c.reply.code == 0;
    if (c.queued) c.seq = s.queue.jobs[s.queue.count - 1].seq;
    return true;
}

// The index with this turn's changes could not be written (errno tells
// why): no client is told that its file is queued when the queue on the
// disk does not have it.  Each file taken this turn leaves the queue and
// its copy goes; its client hears why.
static void refuse_queued(Server& s, std::vector<Client>& clients) {
    int code = errno == ENOSPC || errno == EDQUOT ? -pc::dos_err_disk_full
                                                   : -pc::dos_err_access_denied;
    for (Client& c : clients) {
        if (!c.answer_due || !c.queued) continue;
        if (s.queue.count > 0 && s.queue.jobs[0].seq == c.seq) end_job(s);
        Job gone;
        if (queue_remove(s.queue, c.seq, &gone)) {
            job_copy_remove(s.dir, gone);
            log_line(s.dir, "%s: not queued after all, the queue's index could not be written",
                     gone.name);
        }
        c.reply.code = code;
        c.queued = false;
    }
}

// Sends the answers of the turn, once its changes are on the disk; a
// client that cannot take its answer now is closed.
static void answer_all(std::vector<Client>& clients) {
    for (size_t k = 0; k < clients.size();) {
        Client& c = clients[k];
        c.queued = false;
        bool ok = !c.answer_due || dev::packet_give(c.fd, &c.reply, sizeof c.reply);
        c.answer_due = false;
        if (ok) {
            ++k;
        } else {
            dev::close(c.fd);
            clients.erase(clients.begin() + static_cast<long>(k));
        }
    }
}

void server_prepare(Server& s, const ServerConfig& cfg) {
    dev::stop_on_signals();
    s.dir = cfg.dir_fd;
    s.dir_path = cfg.dir_path;
    s.pace = cfg.pace;
    s.printer = cfg.printer;
    resume_queue(s);
    if (cfg.run_fd >= 0) {
        if (int n = runtime_queue_take(cfg.run_fd, s.dir, s.queue)) {
            save(s);
            log_line(s.dir, "%d file%s taken over from the queue an earlier spooler left beside its socket",
                     n, n == 1 ? "" : "s");
        }
    }
    flush(s);
}

int server_run(Server& s, const ServerConfig& cfg) {
    dev::FileId mine;
    if (!dev::file_id(cfg.socket_path, mine)) return 1;
    s.last_ms = now_ms();
    long long next_check = s.last_ms + 1000;
    std::vector<Client> clients;
    std::vector<dev::Wait> fds;

    while (!s.stopping && !dev::stop_signalled()) {
        bool printing = !s.held && s.fault.empty() && s.queue.count > 0;
        fds.assign(1, {cfg.listen_fd});
        for (const Client& c : clients) fds.push_back({c.fd});
        bool out_wait = printing && s.phase == phase_writing && s.printer.fd >= 0;
        if (out_wait) fds.push_back({s.printer.fd, true});
        // A command that has the whole job is heard the moment it ends (its
        // error output closes), so that its answer is kept at once.
        if (printing && s.phase == phase_finishing && s.printer.err >= 0)
            fds.push_back({s.printer.err});
        // Printing as fast as the device takes: poll only for calls, and
        // for the device when it is full; else a short beat.
        int timeout = !printing                                    ? 1000
                      : s.phase == phase_writing && s.pace == 0    ? 0
                      : s.phase == phase_idle && s.retry_at > s.last_ms ? 100
                                                                   : 10;
        int r = dev::wait_any(fds, timeout);
        if (r < 0 && errno != EINTR) break;
        long long now = now_ms();
        size_t nclients = clients.size();
        for (size_t i = 0, k = 0; i < nclients; ++i) {
            const dev::Wait& ev = fds[1 + i];
            bool keep = true;
            if (ev.ready)
                keep = serve(s, clients[k], now);
            else if (ev.broken)
                keep = false;
            else if (now - clients[k].last > spool_silent_ms)
                keep = false;  // silent too long: its place goes to another
            if (keep) {
                ++k;
            } else {
                dev::close(clients[k].fd);
                clients.erase(clients.begin() + static_cast<long>(k));
            }
        }
        if (fds[0].ready) accept_client(cfg.listen_fd, clients, now);
        print_step(s, now);
        if (!flush(s)) refuse_queued(s, clients);
        answer_all(clients);
        if (now >= next_check) {
            next_check = now + 1000;
            if (!dev::same_file(cfg.socket_path, mine)) break;  // another spooler took over, or cleanup
        }
    }
    // The queue stays in the queue directory; a job cut off now is printed
    // again, whole, by the next spooler.  An answer the printer gave
    // already is kept first, and a job whose last bytes the printer has
    // (its end not read yet) is finished, not printed a second time.
    char more;
    if (s.phase == phase_writing && s.data >= 0 && dev::read_at(s.data, &more, 1, s.done) == 0)
        s.phase = phase_finishing;
    if (s.phase == phase_finishing) {
        printer_poll(s.printer);
        finish_step(s);
    }
    end_job(s);
    flush(s);
    for (const Client& c : clients) dev::close(c.fd);
    log_line(s.dir, "stopped, %d file%s kept in the queue", s.queue.count, s.queue.count == 1 ? "" : "s");
    if (dev::same_file(cfg.socket_path, mine)) dev::remove_path(cfg.socket_path);
    return 0;
}

}  // namespace printspool
