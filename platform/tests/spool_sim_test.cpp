// The simulated spooler's machine description keys.
#include "platform/sim/spool_sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/spool.h"

namespace {

class SpoolSim : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        // Each test starts from a cleared simulation, so a spooler or queue set up by one test
        // can't reach the next.
        pc::sim::reset();
    }
    int set(const char* key, const char* value) {
        char why[256];
        return pc::sim::configure(key, value, why, sizeof why);
    }
};

TEST_F(SpoolSim, DescriptionKeysAndTheirRefusals) {
    EXPECT_EQ(set("spool.resident", "yes"), 0);
    // The doubled semicolon leaves an empty piece between the two names; it is dropped, so two
    // entries come out, not three.
    EXPECT_EQ(set("spool.queue", "C:\\A.TXT;;C:\\DIR\\B.TXT"), 0);
    EXPECT_EQ(pc::sim::spool_entries(), (std::vector<std::string>{"C:\\A.TXT", "C:\\DIR\\B.TXT"}));
    const char* q = nullptr;
    EXPECT_EQ(pc::spool_queue(&q), 2);
    // Entries sit back to back at a fixed size, so the second name starts exactly one entry size
    // after the first.
    EXPECT_STREQ(q + pc::spool_entry_size, "C:\\DIR\\B.TXT");
    EXPECT_EQ(q[2 * pc::spool_entry_size], 0);  // the empty entry that ends the queue
    // The drive prefix is 3 characters, so with 70 letters the name has 73, which the queue key
    // refuses.
    std::string long_name = "C:\\" + std::string(70, 'N');
    struct Bad {
        const char* key;
        const char* value;
    } bad[] = {
        {"spool.resident", "maybe"},        {"spool.program", "bat"}, {"spool.capacity", "-1"},
        {"spool.capacity", "12x"},          {"spool.answer", "256"},  {"spool.start_error", ""},
        {"spool.queue", long_name.c_str()},
    };
    for (const Bad& b : bad) EXPECT_EQ(set(b.key, b.value), -1) << b.key << "=" << b.value;
    EXPECT_EQ(set("spool.colour", "blue"), -1);
}

TEST_F(SpoolSim, CallsWithoutAResidentSpoolerAnswerGone) {
    pc::SpoolPacket p{0, "C:\\A.TXT"};
    EXPECT_EQ(pc::spool_submit(&p), pc::spool_gone);
    EXPECT_EQ(pc::spool_queue(nullptr), pc::spool_gone);
    EXPECT_EQ(pc::spool_install("PRINT.EXE"), 0);
    EXPECT_EQ(pc::spool_submit(&p), 0);
    pc::SpoolPacket level1{1, "C:\\A.TXT"};
    // A spooler is resident by now, so -1 here comes from the packet's first field being 1; the
    // same path with 0 was accepted.
    EXPECT_EQ(pc::spool_submit(&level1), -1);
    pc::sim::spool_kill();
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install);
    EXPECT_EQ(pc::spool_release(), pc::spool_gone);
}

}  // namespace
