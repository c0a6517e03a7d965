// The resident spooler's loop: answers the calls of every program of the
// user on the listening socket and prints the queue at the printer's pace.
// No call and no printer ever makes it wait: clients are served one packet
// at a time and dropped when silent, the printer is driven without blocking.
#pragma once

#include <string>

#include "utilities/printspool/print_queue.h"
#include "utilities/printspool/printer_out.h"

namespace printspool {

struct ServerConfig {
    int listen_fd;
    int dir_fd;               // the queue directory: the queue, the copies, the log
    std::string dir_path;     // its path
    int run_fd;               // the runtime directory when it is another one, else -1
    std::string socket_path;  // the loop ends when this file is no longer ours
    long pace;                // bytes a second; 0 prints as fast as the device takes
    Printer printer;          // set up by printer_setup
};

enum Phase { phase_idle, phase_writing, phase_finishing };

// The resident spooler's state: the record its loop keeps, made by main
// for the process's one run.
struct Server {
    int dir = -1;
    std::string dir_path;  // for the printer command: where the copies are
    Queue queue{};  // its hold and fault are kept from held and fault at each write
    bool held = false;  // by the queue call, until a release
    std::string fault;  // the printer failed on the head job: held until a retry
    bool rebuilt = false;  // the index could not be read: told until a caller shows it
    Printer printer;
    Phase phase = phase_idle;
    int data = -1;           // the head job's copy while it prints
    long long done = 0;      // bytes of it the printer took
    std::string waiting;     // why the printer is not ready, as last logged
    long long retry_at = 0;  // the printer was not ready: try again then
    double credit = 0;       // bytes the pace allows now
    long long last_ms = 0;
    long pace = 0;
    bool dirty = false;       // the queue changed since the index was last written
    std::string index_error;  // why the index could not be written, as last logged
    bool stopping = false;    // a client asked it to stop
};

// How long a connection may stay without sending a whole request.
inline constexpr long long spool_silent_ms = 3000;
// Connections served at once; one more closes the one silent longest.
inline constexpr int spool_clients_max = 128;

// Sets the signals that end the loop and takes up the queue that a spooler
// before this one left: done before the spooler says it listens, so that a
// stop that follows at once is an orderly one.
void server_prepare(Server& s, const ServerConfig& cfg);
// Runs until SIGTERM or SIGINT, a client's stop, or until the socket file
// is removed or replaced; the queue stays in the queue directory for the
// next start.  Answers the exit status.
int server_run(Server& s, const ServerConfig& cfg);

}  // namespace printspool
