#include "toolkit/dos/console_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

class ConsoleLine : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        std::memset(buf, '#', sizeof buf);
    }
    char buf[300];
};

TEST_F(ConsoleLine, LineIsTerminatedAtTheStartOfTheBuffer) {
    pc::sim::console_feed("A:\\WORK\r");
    EXPECT_EQ(console_read_line(buf, 76), buf);
    EXPECT_STREQ(buf, "A:\\WORK");
    // Echoed, and the Enter leaves the cursor at the start of the line.
    EXPECT_EQ(pc::sim::console_output(1), "A:\\WORK\r");
}

TEST_F(ConsoleLine, EditingAndTheLengthLimit) {
    pc::sim::console_feed("ab\bc\r");
    EXPECT_STREQ(console_read_line(buf, 10), "ac");
    pc::sim::console_feed("toolong\r");
    EXPECT_STREQ(console_read_line(buf, 3), "too");
    // Three characters and the terminator take buf[0] to buf[3].
    EXPECT_EQ(buf[4], '#');  // nothing written past n + 1
}

TEST_F(ConsoleLine, EndOfInputReadsAsAnEmptyLine) {
    EXPECT_STREQ(console_read_line(buf, 10), "");
    pc::sim::console_feed("\r");
    EXPECT_STREQ(console_read_line(buf, 10), "");
}

TEST_F(ConsoleLine, CountBeyondWhatDosHoldsIsCut) {
    std::string line(300, 'x');
    pc::sim::console_feed(line + "\r");
    char big[400];
    console_read_line(big, 1000);
    // DOS counts a line in one byte that includes the Enter, so 255 less 1 leaves 254 characters.
    EXPECT_EQ(std::strlen(big), 254u);
    pc::sim::console_feed("abc\r");
    // A negative limit yields an empty line even with input waiting.
    console_read_line(buf, -5);
    EXPECT_STREQ(buf, "");
}

}  // namespace
