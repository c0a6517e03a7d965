// The resident spooler's loop: answers the calls of every program of the
// user on the listening socket and prints the queue at the printer's pace.
#pragma once

#include <string>

#include "utilities/printspool/printer_out.h"

namespace printspool {

struct ServerConfig {
    int listen_fd;
    std::string socket_path;  // the loop ends when this file is no longer ours
    long pace;                // bytes a second; 0 prints as fast as the device takes
    Printer printer;          // set up by printer_setup
};

// Runs until SIGTERM or SIGINT, or until the socket file is removed or
// replaced.  Answers the exit status.
int server_run(const ServerConfig& cfg);

}  // namespace printspool
