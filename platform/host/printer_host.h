// The host printer's own state: the job a program's writes go to.
#pragma once

#include <sys/types.h>

namespace pc::host {

struct PrinterState {
    int fd = -1;          // the open job, or -1
    pid_t command = -1;   // the command reading the job, or -1
    bool broken = false;  // the job failed; writes fail until close
};

}  // namespace pc::host
