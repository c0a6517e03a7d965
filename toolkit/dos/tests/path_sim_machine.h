// The simulated machine for the path, search and stamp tests: a fresh
// machine set up from description lines.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/machine.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

// Puts a freshly reset simulated machine in use and applies the "key = value"
// lines of text; fails the test on a line the machine refuses.
inline void sim_describe(const std::string& text) {
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        char why[256];
        ASSERT_EQ(pc::sim::configure(key.c_str(), value.c_str(), why, sizeof why), 0)
            << line << ": " << why;
    }
}
