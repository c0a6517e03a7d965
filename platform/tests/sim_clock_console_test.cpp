/*
 * Runs the simulated machine through the DOS and BIOS calls a program would use, after setting its
 * clock, typed input and description by hand. Time moves there only as a test sets or pauses it,
 * so midnight can be crossed at once and results are exact. The last test needs no machine and
 * checks the day arithmetic alone.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

class SimMachine : public ::testing::Test {
protected:
    // The tests share one simulated machine, so without the reset a clock or input set by one
    // would reach the next.
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(SimMachine, DateAndTimeFollowTheVirtualClock) {
    pc::sim::clock_set(1999, 12, 31, 23, 59, 59, 50);
    pc::DosDate d;
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.weekday, 5);  // a Friday
    int midnight = 0;
    pc::bios_ticks_get(&midnight);
    pc::clock_pause_ms(600);  // crosses midnight without any real wait
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.weekday, 6);
    // Half a second before midnight plus 600 ms is 0.1 s into the new day. At about 18.2 ticks a
    // second that is one or two ticks, while a count that had not started again would exceed 1.5
    // million.
    EXPECT_LT(pc::bios_ticks_get(&midnight), 20);
    EXPECT_EQ(midnight, 1);
    EXPECT_EQ(pc::sim::clock_paused_ms(), 600);
}

TEST_F(SimMachine, SettingDateOrTimeKeepsTheOtherAndRefusesWhatDosRefuses) {
    pc::sim::clock_set(1991, 12, 25, 13, 45, 10, 20);
    // 1992 is a leap year and 1993 is not; years outside 1980 to 2099 are refused with 0xFF.
    EXPECT_EQ(pc::dos_date_set(1992, 2, 29), 0);
    EXPECT_EQ(pc::dos_date_set(1993, 2, 29), 0xFF);
    EXPECT_EQ(pc::dos_date_set(1979, 1, 1), 0xFF);
    EXPECT_EQ(pc::dos_date_set(2100, 1, 1), 0xFF);
    pc::DosTime t;
    pc::dos_time_get(&t);
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 45);
    EXPECT_EQ(pc::dos_time_set(24, 0, 0, 0), 0xFF);
    EXPECT_EQ(pc::dos_time_set(7, 8, 9, 99), 0);
    pc::DosDate d;
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year, 1992);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    pc::dos_time_get(&t);
    // Packed as hours, minutes, seconds and hundredths, 7:08:09.99 reads 7080999.
    EXPECT_EQ(t.hour * 1000000 + t.minute * 10000 + t.second * 100 + t.hundredths, 7080999);
}

TEST_F(SimMachine, ConsoleKeepsOutputAndEditsLinesLikeDos) {
    pc::console_puts("Enter:");
    // With room for two characters, the backspace takes out b and makes space for c. It is echoed
    // as back, blank, back; the Enter is echoed but not stored.
    pc::sim::console_feed("ab\bc\r");
    char buf[8];
    int n = pc::console_read_line(buf, 2);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(std::string(buf, 2), "ac");
    EXPECT_EQ(pc::sim::console_output(1), "Enter:ab\b \bc\r");
    pc::sim::console_feed("toolong\n");
    n = pc::console_read_line(buf, 3);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "too");
    // The characters beyond the third were dropped with their line, so nothing is left for this
    // read.
    EXPECT_EQ(pc::console_read_line(buf, 3), -1);  // input at its end
    EXPECT_EQ(pc::console_key_no_echo(), -1);
}

TEST_F(SimMachine, DescriptionSetsTheMachineAndNamesBadLines) {
    char why[256];
    EXPECT_EQ(pc::sim::configure("clock.date", "1983-12-01", why, sizeof why), 0);
    EXPECT_EQ(pc::sim::configure("console.stdout", "file", why, sizeof why), 0);
    EXPECT_EQ(pc::console_device_info(1), 0);
    // Sending standard output to a file leaves standard input on the console.
    EXPECT_EQ(pc::console_device_info(0) & pc::devinfo_console_in, pc::devinfo_console_in);
    pc::DosDate d;
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 19831201);
    EXPECT_EQ(pc::sim::configure("console.stdout", "printer", why, sizeof why), -1);
    EXPECT_EQ(pc::sim::configure("warp.drive", "9", why, sizeof why), -1);
    EXPECT_STREQ(why, "unknown key \"warp.drive\"");
    EXPECT_EQ(pc::sim::load("/nonexistent/machine.txt", why, sizeof why), -1);
    EXPECT_EQ(pc::sim::unescape("a\\r\\x1b\\\\"), std::string("a\r\x1b\\"));
}

TEST(HostClock, CivilArithmeticRoundTrips) {
    // This covers about 2190 years on either side of 1970, negative day numbers included. The
    // round trip shows only that the two functions undo each other; the weekdays below check known
    // days, a Thursday and a Friday with Sunday as 0.
    for (long long z = -800000; z <= 800000; z += 7) {
        int y, m, d;
        pc::civil_from_days(z, &y, &m, &d);
        ASSERT_EQ(pc::civil_days(y, m, d), z);
    }
    EXPECT_EQ(pc::civil_weekday(1970, 1, 1), 4);
    EXPECT_EQ(pc::civil_weekday(1582, 10, 15), 5);
}

}  // namespace
