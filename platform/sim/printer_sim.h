// The simulated machine's printer: every byte it received, and a switch
// that takes it off line (writes then fail).  Description key:
// printer.online = 0 or 1.
#pragma once

#include <string>

namespace pc::sim {

std::string& printer_output();
void printer_online_set(bool on);
// Jobs ended with close since reset.
int printer_jobs();

}  // namespace pc::sim
