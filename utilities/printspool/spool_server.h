// The resident spooler's loop: answers the calls of every program of the
// user on the listening socket and prints the queue at the printer's pace.
// No call and no printer ever makes it wait: clients are served one packet
// at a time and dropped when silent, the printer is driven without blocking.
#pragma once

#include <string>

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

// How long a connection may stay without sending a whole request.
inline constexpr long long spool_silent_ms = 3000;
// Connections served at once; one more closes the one silent longest.
inline constexpr int spool_clients_max = 128;

// Sets the signals that end the loop and takes up the queue that a spooler
// before this one left: done before the spooler says it listens, so that a
// stop that follows at once is an orderly one.
void server_prepare(const ServerConfig& cfg);
// Runs until SIGTERM or SIGINT, or until the socket file is removed or
// replaced; the queue stays in the queue directory for the next start.
// Answers the exit status.
int server_run(const ServerConfig& cfg);

}  // namespace printspool
