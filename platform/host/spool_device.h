// The host's spool device, as the resident spooler (utilities/printspool)
// drives it: the files of its directories, its listening socket and the
// wait on its clients, the split into a resident copy, the printer
// command's process group, and its clock.  The spooler keeps its queue,
// its rules and its messages; what it asks of the host is here, so that
// the program itself calls nothing of POSIX.
//
// Descriptors are plain numbers; a call that fails answers -1 (or false)
// with errno set, as the host gave it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pc::spool_device {

// --- The files of a spooler directory (spool_device_files.cpp) ----------
// `dir` is a directory opened by spool_dir_open (platform/spool_wire.h);
// each name is one entry of it, and none is ever reached through a
// symbolic link (a link answers ELOOP).  Every descriptor is close-on-exec.

// For reading; with nonblock, a FIFO put in place of a file does not hold
// the caller.
int open_read(int dir, const char* name, bool nonblock = false);
// A new file (mode 0600) for writing: fails when the name exists.
int create_new(int dir, const char* name);
// For appending without waiting, made (0600) when missing; with only_new
// it must not exist.
int open_append(int dir, const char* name, bool only_new);
// The lock file for reading and writing, made (0600) with create.
int open_lock(int dir, const char* name, bool create);
// Takes the exclusive lock of an open lock file without waiting: true when
// taken; false with EWOULDBLOCK when another process holds it.
bool lock_take(int fd);

long read(int fd, void* buf, std::size_t n);
long read_at(int fd, void* buf, std::size_t n, long long at);
long write(int fd, const void* buf, std::size_t n);
// The file's data on the disk (fdatasync); the directory's entries too (fsync).
bool data_sync(int fd);
bool sync(int fd);
int close(int fd);
int remove(int dir, const char* name);
int rename(int from_dir, const char* from, int to_dir, const char* to);

// What the spooler asks of a file: a regular one, this user's, its size and
// when it was last changed (seconds of the host's calendar clock).
struct FileInfo {
    bool regular = false;
    bool ours = false;
    long long size = 0;
    long long changed_s = 0;
};
// The entry `name` of dir itself, a link not followed: 0, or -1.
int info(int dir, const char* name, FileInfo& out);
// An open file: 0, or -1.
int info_of(int fd, FileInfo& out);
// The names in dir ("." and ".." among them); empty when it cannot be read.
std::vector<std::string> names(int dir);

// A small file of the directory written whole under its name: a new file
// renamed over whatever was there, never written through a link.
void write_anew(int dir, const char* name, const std::string& text);

// --- The socket (spool_device_socket.cpp) ---------------------------------
// The spooler's socket at path, bound (a stale one removed first: the
// caller holds the queue's lock), mode 0600, listening: its descriptor, or
// -1 with why.
int listen_at(const std::string& path, std::string& why);
// A connection waiting on the listening socket, without blocking and
// itself non-blocking: its descriptor, or -1 when none is waiting or its
// peer is not this user (that one is closed: the queue is this user's).
int accept_ours(int listen_fd);
// One request sent and its answer read, to the spooler listening at path
// whose peer is this user: false when any of it failed.
bool ask(const std::string& path, const void* request, std::size_t n, void* reply,
         std::size_t reply_n);
// One packet read without waiting: its whole size even when larger than n
// (the rest is dropped), -1 with EAGAIN when none is there.
long packet_take(int fd, void* buf, std::size_t n);
// One packet sent without waiting: false when it could not go whole now.
bool packet_give(int fd, const void* buf, std::size_t n);

// The socket file at a path as it was when the spooler made it: that one
// and no other, so that a spooler whose socket was removed or replaced
// (another took over) knows it.
struct FileId {
    unsigned long long dev = 0, ino = 0;
};
bool file_id(const std::string& path, FileId& id);
bool same_file(const std::string& path, const FileId& id);
int remove_path(const std::string& path);

// What wait_any waits for, and what it found.
struct Wait {
    int fd;
    bool out = false;       // room to write, else something to read
    bool ready = false;     // set: data to read (or room to write)
    bool broken = false;    // set: hung up, failed or not open
};
// Waits until one of them is ready or timeout_ms passed: the number ready,
// or -1 with errno (EINTR when a signal came).
int wait_any(std::vector<Wait>& waits, int timeout_ms);

// --- The process (spool_device_process.cpp) -------------------------------
// The resident copy is split off in two steps.  resident_fork answers in
// both processes: in the starter the copy's number (>0) with *word the
// descriptor its word comes on; in the copy 0 (a session of its own, a
// grandchild that can never get a terminal back, umask 077, standard
// handles on /dev/null, every other descriptor closed but the `n` of
// keep and *word, working directory /); -1 with errno when no copy could
// be made.  A copy that cannot enter / says so on *word and ends.
int resident_fork(const int* keep, int n, int* word);
// In the starter: the word of the copy, read to its end ("" when it said
// nothing and ended), once that copy ended.
std::string resident_word(int word, int pid);
// In the copy: says "" (it listens) or why not on word, and closes it.
void resident_tell(int word, const std::string& why);
// Ends the copy at once with status, nothing of the starter's run again.
[[noreturn]] void resident_end(int status);
int process_id();

// SIGTERM and SIGINT ask the loop to end (stop_signalled); the printer's
// broken pipes and a hangup of a terminal long gone are ignored.
void stop_on_signals();
bool stop_signalled();

// The printer command: `command` run by /bin/sh in a process group of its
// own, its standard input the read end `in`, its output thrown away, its
// error output `err`, with `env` ("NAME=value" entries, nullptr last)
// added to its environment.  Its number, or a negative program-start
// error (start_err_*, platform/process.h).
int group_start(const char* command, int in, int err, const char* const* env);
// Kills the whole group of a command started so: what it started ends too.
void group_kill(int pid);
// How a child ended: its exit status (0..255), or the signal that ended it.
struct ChildEnd {
    bool exited = false;
    int status = 0;
    int signal = 0;
};
// Whether child pid has ended, collected without waiting; *end tells how.
bool child_ended(int pid, ChildEnd* end);

// A pipe, both ends close-on-exec: 0, or -1.
int pipe_make(int fds[2]);
// Writes and reads on fd no longer wait.
void set_nonblocking(int fd);
// Bytes written into a pipe that its reader has not read.
int bytes_unread(int fd);

// The working directory, "" when it cannot be told.
std::string work_dir();

// --- The clock ------------------------------------------------------------
// Milliseconds of a clock that never goes back.
long long steady_ms();
// Seconds of the host's calendar clock.
long long calendar_s();
// "YYYY-MM-DD HH:MM:SS " of the local time now, for the log.
std::string log_stamp();
void pause_ms(int ms);

}  // namespace pc::spool_device
