// The simulated machine's spooler, for tests: its queue, its hold, and the
// spooler program that the program start finds.
//
// Keys of a machine description:
//     spool.resident = yes | no        a spooler installed at power-on (no)
//     spool.program = exe | com | none the program start finds PRINT.EXE,
//                                      only PRINT.COM, or neither (exe)
//     spool.start_error = N            the found program fails to start with
//                                      program-start error N (7, 8, 12); 0 none
//     spool.installs = yes | no        running the program installs the
//                                      spooler (yes)
//     spool.capacity = N               files the queue takes (32)
//     spool.answer = N                 AL of the installation check while no
//                                      spooler is resident, overriding the
//                                      program search (-1: none)
//     spool.queue = C:\A.TXT;C:\B.TXT  files queued at power-on
//     spool.fault = text               the printer failed with this reason:
//                                      the queue holds until a retry
#pragma once

#include <string>
#include <vector>

namespace pc::sim {

const std::vector<std::string>& spool_entries();
bool spool_held();
bool spool_resident();
// Calls of the multiplex interrupt since reset, the installation check included.
int spool_calls();
// The printer fails: the queue holds, with this reason, until a retry.
void spool_fault_set(const std::string& why);
// Prints the file at the head of the queue unless the queue is held:
// answers its name, or "" when nothing was printed.
std::string spool_print_one();
// The spooler dies: it is no longer resident and its queue is lost.
void spool_kill();
// Program names started since reset, in order.
const std::vector<std::string>& spool_started();

}  // namespace pc::sim
