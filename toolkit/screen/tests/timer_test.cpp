/*
 * Tests the hundredth-second timers on a virtual clock that moves only when a test advances it or
 * a pause runs. The counter is 32 bits wide and wraps, so times are compared by unsigned
 * differences. clock_to brings the counter to a chosen start, which lets deadlines and pauses be
 * tried just below the wrap.
 */
#include "toolkit/screen/timer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

class Timer : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    // Moves the virtual clock on until the hundredths value is v.
    static void clock_to(std::uint32_t v) {
        std::uint32_t now = timer_clock();
        // The unsigned difference is the way forward even to a lower value: from 1050 to 1000 it
        // is 4294967246 hundredths, through the wrap. It is widened before the factor 10, which
        // would overflow 32 bits.
        pc::sim::clock_advance(static_cast<long long>(static_cast<std::uint32_t>(v - now)) * 10);
        ASSERT_EQ(timer_clock(), v);
    }
};

TEST_F(Timer, ClockCountsHundredthsOfTheMachineClock) {
    std::uint32_t t0 = timer_clock();
    pc::sim::clock_advance(1234);
    EXPECT_EQ(timer_clock() - t0, 123u);
}

TEST_F(Timer, DeadlineIsReachedAfterTheCount) {
    struct Case {
        std::uint32_t start;  // clock value when set
        std::uint32_t count;
    } cases[] = {
        {1000, 50},
        {0xFFFFFFFBu, 10},  // the deadline lies beyond the wrap
        {0xFFFFFFFFu, 1},
        {1000, 0},
    };
    for (const Case& c : cases) {
        clock_to(c.start);
        TimerDeadline t;
        timer_set(&t, c.count);
        if (c.count > 0) {
            // For a count of 50 the steps are 490, 9 and 1 ms: not done at 499 ms, done at 500.
            pc::sim::clock_advance((c.count - 1) * 10LL);
            EXPECT_EQ(timer_done(&t), 0) << c.start;
            pc::sim::clock_advance(9);
            EXPECT_EQ(timer_done(&t), 0) << c.start;
            pc::sim::clock_advance(1);
        }
        EXPECT_EQ(timer_done(&t), 1) << c.start;
    }
}

// Each deadline answers from its own record: one set later does not move
// one set before it.
TEST_F(Timer, DeadlinesAreIndependent) {
    clock_to(100);
    TimerDeadline early, late;
    // Early is due at 110. Late is set at 105 and due at 115, so at 110 only early is done.
    timer_set(&early, 10);
    pc::sim::clock_advance(50);
    timer_set(&late, 10);
    pc::sim::clock_advance(50);
    EXPECT_EQ(timer_done(&early), 1);
    EXPECT_EQ(timer_done(&late), 0);
    pc::sim::clock_advance(50);
    EXPECT_EQ(timer_done(&late), 1);
}

TEST_F(Timer, PauseWaitsInFullAcrossTheWrap) {
    clock_to(0xFFFFFFF0u);
    long long before = pc::sim::clock_paused_ms();
    timer_pause(50);
    EXPECT_EQ(pc::sim::clock_paused_ms() - before, 500);
    // The sum wraps to 34.
    EXPECT_EQ(timer_clock(), 0xFFFFFFF0u + 50u);
    timer_pause(0);
    timer_pause(-3);
    EXPECT_EQ(pc::sim::clock_paused_ms() - before, 500);
}

TEST_F(Timer, PauseMidHundredthEndsOnTheClockStep) {
    pc::sim::clock_advance(7);  // 7 ms into a hundredth
    std::uint32_t t0 = timer_clock();
    timer_pause(3);
    EXPECT_EQ(timer_clock() - t0, 3u);
}

}  // namespace
