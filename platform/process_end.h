// The end of the process as a program may watch it: once main returned or
// exit was called, a check learns the exit status and may replace it.
#pragma once

namespace pc {

// Arranges that check(status, arg) runs at the end of the process, after
// the program's own end; when it answers another status, the process ends
// at once with that one.  False where no end can be watched (the browser
// build, whose console is the simulated machine's and loses no output).
bool process_end_check(int (*check)(int status, void* arg), void* arg);

}  // namespace pc
