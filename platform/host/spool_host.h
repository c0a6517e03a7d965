// The host spooler calls' own state: the connection to the resident
// spooler and its last reply.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/spool_wire.h"

namespace pc::host {

struct SpoolState {
    int conn = -1;
    pid_t conn_pid = -1;        // a child of fork() makes its own connection
    std::string conn_path;
    long long conn_used = 0;    // when the connection last carried a call
    SpoolReply reply{};         // the last reply; queue entries point into it
    unsigned serial = 0;        // of the copies this machine submitted

    SpoolState() = default;
    SpoolState(const SpoolState&) = delete;
    SpoolState& operator=(const SpoolState&) = delete;
    ~SpoolState();
};

}  // namespace pc::host
