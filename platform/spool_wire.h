// The resident spooler's socket on the host: where it lies and the records
// that cross it, shared by the spooler program and the host's spooler calls.
//
// One request is one packet of a SOCK_SEQPACKET Unix socket, of exactly
// sizeof(SpoolRequest) bytes; the spooler answers each with one SpoolReply.
// Both sides run as the same user: each checks the other's user id.
#pragma once

#include <sys/un.h>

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
};

inline constexpr int spool_dos_name_max = 80;  // a normalised path and its NUL
inline constexpr int spool_data_name_max = 64;
inline constexpr int spool_fault_max = 256;

struct SpoolRequest {
    std::uint32_t magic;
    std::uint8_t call;
    std::uint8_t pad[3];
    char dos_name[spool_dos_name_max];    // submit: the queue entry; cancel: the pattern
    char data_name[spool_data_name_max];  // submit: the copy of the file, in the spool directory
};

// Bits of SpoolReply::flags.
inline constexpr std::uint32_t spool_flag_fault = 1;  // held after a printer failure

struct SpoolReply {
    std::uint32_t magic;
    std::int32_t code;    // 0, the DOS error negated; status: the AL answer
    std::uint32_t count;  // queue: entries that follow
    std::uint32_t flags;
    char entries[spool_queue_max + 1][spool_entry_size];  // queue: ends with an empty entry
    char fault[spool_fault_max];  // with spool_flag_fault: why, one line
};

// The directory that holds the socket: TOOLKIT_SPOOL_DIR, else
// $XDG_RUNTIME_DIR, else .toolkit-spool in the user's home (which must be
// the user's own and writable by no one else).  With create, a missing
// directory is made with mode 0700.  0 when the directory is usable: a real
// directory (no symbolic link) owned by this user and closed to everyone
// else; -1 otherwise, with the reason in why.
int spool_dir(std::string& dir, bool create, std::string* why = nullptr);

// A socket of the spooler's kind (SOCK_SEQPACKET, close-on-exec) and in
// addr the name path; -1 when path is too long for a socket's name or no
// socket is to be had.
int spool_socket(const std::string& path, sockaddr_un* addr);
// Whether the process at the other end of a connected socket runs as this
// user.
bool spool_peer_is_us(int fd);

// The spool directory opened (O_DIRECTORY, O_NOFOLLOW) and checked again
// through the descriptor, so that every file in it is reached relative to
// it and never through a symbolic link: the descriptor, or -1 with why.
int spool_dir_open(const std::string& dir, std::string* why = nullptr);

// What lies in the spool directory: the socket, the lock the resident
// spooler holds, its process id (for people: the lock, not this number,
// tells whether a spooler lives), its log, the queue's index, the copy of
// each queued file, and copies that a client is still writing.
inline const char* spool_socket_name = "toolkit-print.sock";
inline const char* spool_lock_name = "toolkit-print.lock";
inline const char* spool_pid_name = "toolkit-print.pid";
inline const char* spool_log_name = "toolkit-print.log";
inline const char* spool_index_name = "toolkit-print.queue";
inline const char* spool_job_prefix = "toolkit-job.";
inline const char* spool_new_prefix = "toolkit-new.";

}  // namespace pc
