#include "platform/format.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

// Lengths about the first pass's buffer and far beyond it: each text comes
// back whole, its last character included.
TEST(Format, TextsOfEveryLengthComeBackWhole) {
    for (int n : {0, 1, 254, 255, 256, 257, 511, 512, 513, 600, 5000}) {
        std::string want(static_cast<size_t>(n), 'x');
        if (n > 0) want.back() = 'E';
        EXPECT_EQ(pc::format("%s", want.c_str()), want) << n;
        EXPECT_EQ(pc::format("[%d]%s", n, want.c_str()), "[" + std::to_string(n) + "]" + want) << n;
    }
}

TEST(Format, ConsoleOutputIsNeverCut) {
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    std::string line(700, 'y');
    EXPECT_EQ(pc::console_printf("%s|%s\n", line.c_str(), line.c_str()), 1402);
    EXPECT_EQ(pc::sim::console_output(pc::handle_stdout), line + "|" + line + "\n");
}

}  // namespace
