// Helpers of the fuzz targets: a simulated machine in use, and the input cut
// into zero-terminated pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace fuzzinput {

inline void use_sim() {
    static bool once = (pc::machine_use(pc::sim_machine()), true);
    (void)once;
}

// The simulated machine powered on at the first run and again every n runs:
// cheaper than a power-on every run, while the records the machine keeps
// for tests (tones, disk requests, console output) cannot grow without end.
// True when it was powered on.
inline bool power_on_every(unsigned long n) {
    static unsigned long runs = 0;
    use_sim();
    if (runs++ % n != 0) return false;
    pc::sim::reset();
    return true;
}

// The input split at '\n' into at most n pieces (the last takes the rest).
inline std::vector<std::string> pieces(const uint8_t* data, size_t size, size_t n) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && out.size() < n) out.emplace_back();
        else out.back() += static_cast<char>(data[i] ? data[i] : ' ');
    }
    while (out.size() < n) out.emplace_back();
    return out;
}

}  // namespace fuzzinput
