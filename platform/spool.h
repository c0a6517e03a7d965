// The print spooler's multiplex calls (interrupt 2Fh, multiplex number 01h)
// and the install: the start of the spooler program along the search path.
//
// On the host the spooler is our own resident program (PRINT.EXE in the 8.3
// view of the search path), reached over a socket private to the user; on
// the simulated machine it is a queue held in memory.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/process.h"

namespace pc {

// Answers of the installation check (AX = 0100h), in AL.
inline constexpr int spool_installed = 0xFF;
inline constexpr int spool_may_install = 0x00;
inline constexpr int spool_may_not_install = 0x01;

// A queue entry: the NUL-terminated full DOS path of a queued file.  The
// queue is consecutive entries; one whose first byte is 0 ends it.
inline constexpr int spool_entry_size = 64;
// Files the resident spooler of the host queues at most.
inline constexpr int spool_queue_max = 32;

// What a queue call answers when no spooler is resident any longer (it
// died after it was found installed): the caller asks the status again.
inline constexpr int spool_gone = -256;

// The spooler's failures, answered negated: the DOS codes of
// platform/files.h (dos_err_function, dos_err_file_not_found,
// dos_err_path_not_found, dos_err_too_many_open, dos_err_access_denied,
// dos_err_invalid_drive, dos_err_disk_full) and the spooler's own, whose
// numbers DOS gives other meanings.
inline constexpr int spool_queue_full = 8;
inline constexpr int spool_busy = 9;
inline constexpr int spool_name_too_long = 12;

// The answer of the fault slot: the printer device failed on the file at
// the head of the queue, which stays there and holds the queue until a
// retry; the head file waits for the printer (not ready, or its command
// has not ended); the queue was rebuilt from the spooler's copies of its
// files because its index could not be read.
inline constexpr int spool_state_failed = 1;
inline constexpr int spool_state_waiting = 2;
inline constexpr int spool_state_rebuilt = 4;

// The submit packet of AX = 0101h: level 0, then the name's address.
struct SpoolPacket {
    std::uint8_t level;
    const char* name;
};

struct SpoolOps {
    // AX = 0100h: spool_installed, spool_may_install or spool_may_not_install.
    int (*install_check)(const Machine* m);
    // AX = 0101h: queues the file the packet names (a normalised DOS path).
    // 0, or the spooler's DOS error negated; spool_gone.
    int (*submit)(const Machine* m, const SpoolPacket* packet);
    // AX = 0102h: removes every queued file matching a DOS wildcard pattern.
    int (*cancel)(const Machine* m, const char* pattern);
    // AX = 0103h: empties the queue.
    int (*cancel_all)(const Machine* m);
    // AX = 0104h: holds the queue (printing suspended) and sets *queue to its
    // entries, valid until the next spooler call.  The count of entries, or
    // a negative code.
    int (*queue)(const Machine* m, const char** queue);
    // AX = 0105h: ends the hold; printing resumes.
    int (*release)(const Machine* m);
    // Beyond DOS: what keeps the queue from moving, and what the spooler
    // has to tell.  The spool_state_* bits, 0 when there is nothing to
    // say; spool_gone.  With failed or waiting, text (n bytes, one line)
    // says why.  The rebuilt notice is given once.
    int (*fault)(const Machine* m, char* text, int n);
    // Ends that hold: the file is printed again from its start.  0, or a
    // negative code.
    int (*retry)(const Machine* m);
    // Installs the spooler: runs the spooler program `name` ("PRINT.EXE"
    // or "PRINT.COM") found along the search path, with no arguments, and
    // waits for it to end.  0 when it ran, whatever its exit status; else
    // the negative program-start error of process.run (start_err_*,
    // platform/process.h).
    int (*install)(const Machine* m, const char* name);
};

inline int spool_install_check() {
    return machine().spool->install_check(&machine());
}
inline int spool_submit(const SpoolPacket* p) {
    return machine().spool->submit(&machine(), p);
}
inline int spool_cancel(const char* pattern) {
    return machine().spool->cancel(&machine(), pattern);
}
inline int spool_cancel_all() {
    return machine().spool->cancel_all(&machine());
}
inline int spool_queue(const char** q) {
    return machine().spool->queue(&machine(), q);
}
inline int spool_release() {
    return machine().spool->release(&machine());
}
inline int spool_fault(char* text, int n) {
    return machine().spool->fault(&machine(), text, n);
}
inline int spool_retry() {
    return machine().spool->retry(&machine());
}
inline int spool_install(const char* name) {
    return machine().spool->install(&machine(), name);
}

// True when the DOS path `name` matches `pattern` (a DOS path whose last
// component may hold wildcards): the directories equal without regard to
// case, the last components by the DOS rules of * and ? over the 8-character
// base and the 3-character extension.
bool spool_name_matches(const char* pattern, const char* name);

}  // namespace pc
