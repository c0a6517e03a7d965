// The resident spooler's socket on the host: where it lies and the records
// that cross it, shared by the spooler program and the host's spooler calls.
//
// One request is one packet of a SOCK_SEQPACKET Unix socket, of exactly
// sizeof(SpoolRequest) bytes; the spooler answers each with one SpoolReply.
// Both sides run as the same user: each checks the other's user id.
#pragma once

#include <cstdint>
#include <string>

#include "platform/spool.h"

namespace pc {

inline constexpr std::uint32_t spool_magic = 0x32505350;  // "PSP2"

enum SpoolCall : std::uint8_t {
    spool_call_status = 0x00,
    spool_call_submit = 0x01,
    spool_call_cancel = 0x02,
    spool_call_cancel_all = 0x03,
    spool_call_queue = 0x04,
    spool_call_release = 0x05,
    spool_call_retry = 0x06,  // ends a hold after a printer failure
    spool_call_stop = 0x07,   // the spooler ends after this answer, keeping the queue
};

inline constexpr int spool_dos_name_max = 80;  // a normalised path and its NUL
inline constexpr int spool_data_name_max = 64;
inline constexpr int spool_fault_max = 256;

// Bits of SpoolRequest::want.
inline constexpr std::uint8_t spool_want_notice = 1;  // status: the caller shows the notice

struct SpoolRequest {
    std::uint32_t magic;
    std::uint8_t call;
    std::uint8_t want;  // earlier releases sent 0 here
    std::uint8_t pad[2];
    char dos_name[spool_dos_name_max];    // submit: the queue entry; cancel: the pattern
    char data_name[spool_data_name_max];  // submit: the copy of the file, in the queue directory
};

// Bits of SpoolReply::flags.  With fault or waiting, SpoolReply::fault
// says why; rebuilt is the notice, given until a status call that wants it.
inline constexpr std::uint32_t spool_flag_fault = 1;    // held after a printer failure
inline constexpr std::uint32_t spool_flag_waiting = 2;  // the printer is not ready, or its
                                                        // command has not ended
inline constexpr std::uint32_t spool_flag_rebuilt = 4;  // the index could not be read: the
                                                        // queue was rebuilt from the copies

struct SpoolReply {
    std::uint32_t magic;
    std::int32_t code;    // 0, the DOS error negated; status: the AL answer
    std::uint32_t count;  // queue: entries that follow
    std::uint32_t flags;
    char entries[spool_queue_max + 1][spool_entry_size];  // queue: ends with an empty entry
    char fault[spool_fault_max];  // with spool_flag_fault or _waiting: why, one line
};

// The spooler's two directories, each a real directory (no symbolic link)
// owned by this user and closed to everyone else: 0 when it is usable, -1
// otherwise with the reason in why.  With create, a missing one is made
// with mode 0700.  TOOLKIT_SPOOL_DIR, when set, is both.
//
// The socket's, which lives and dies with the resident spooler:
// $XDG_RUNTIME_DIR, else .toolkit-spool in the user's home (which must be
// the user's own and writable by no one else).
int spool_run_dir(std::string& dir, bool create, std::string* why = nullptr);
// The queue's, which outlives it on a disk: the lock that makes one
// spooler its owner, the process id, the log, the index and the copies.
// $XDG_STATE_HOME/toolkit-spool, else .local/state/toolkit-spool in the
// user's home (missing directories above it made with mode 0700 too).
int spool_queue_dir(std::string& dir, bool create, std::string* why = nullptr);

// The socket of the spooler that owns the queue in queue_dir, as it wrote
// it there (spool_where_name): how a program of another session, whose
// runtime directory holds no socket, finds it.  "" when none is written or
// its directory is not private to this user.
std::string spool_live_socket(const std::string& queue_dir);

// The socket itself is made by platform/host/spool_socket.h.

// A spooler directory opened (O_DIRECTORY, O_NOFOLLOW) and checked again
// through the descriptor, so that every file in it is reached relative to
// it and never through a symbolic link: the descriptor, or -1 with why.
int spool_dir_open(const std::string& dir, std::string* why = nullptr);

// The socket, in the runtime directory; the rest in the queue's: the lock
// the resident spooler holds, its process id (for people: the lock, not
// this number, tells whether a spooler lives), where its socket is, its
// log, the queue's index, the copy of each queued file, and copies that a
// client is still writing.
inline constexpr char spool_socket_name[] = "toolkit-print.sock";
inline constexpr char spool_lock_name[] = "toolkit-print.lock";
inline constexpr char spool_pid_name[] = "toolkit-print.pid";
inline constexpr char spool_where_name[] = "toolkit-print.where";
inline constexpr char spool_log_name[] = "toolkit-print.log";
inline constexpr char spool_index_name[] = "toolkit-print.queue";
inline constexpr char spool_job_prefix[] = "toolkit-job.";
inline constexpr char spool_new_prefix[] = "toolkit-new.";

}  // namespace pc
