// The core and the simulated machine on their own: this test links no host
// object (platform_sim_alone), so its build fails when either needs one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/code_page_437.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"

namespace {

TEST(SimAlone, TheRegistryHoldsTheSimulatedMachineOnlyAndTheProgramRunsOnIt) {
    ASSERT_NE(pc::linked_machines[0], nullptr);
    EXPECT_STREQ(pc::linked_machines[0]->name, "sim");
    EXPECT_EQ(pc::linked_machines[1], nullptr);
    char why[128] = "";
    EXPECT_EQ(pc::machine_start("host", nullptr, why, sizeof why), nullptr);
    EXPECT_STREQ(why, "no machine named \"host\"");
    const pc::Machine* m = pc::machine_start("sim", nullptr, why, sizeof why);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->name, "sim");
    // With nothing chosen, the first machine linked is the one in use.
    EXPECT_EQ(&pc::machine(), m);
}

TEST(SimAlone, KeysScreenGlyphsClockAndFilesAnswerWithoutAHost) {
    ASSERT_STREQ(pc::machine().name, "sim");  // powered on at first use
    ASSERT_EQ(pc::sim::keyboard_feed_keys("q<Esc>"), 0);
    EXPECT_EQ(pc::bios_key_read(), 0x1071);
    EXPECT_EQ(pc::bios_key_read(), 0x011B);
    EXPECT_EQ(pc::key_code_for_alt('x'), 0x2D00);
    EXPECT_EQ(pc::cp437_glyph(0xC9), L'\u2554');

    pc::sim::clock_set(1991, 12, 25, 13, 45);
    pc::DosDate d;
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 19911225);

    int h = pc::file_create("C:\\ALONE.TXT");
    ASSERT_GE(h, 0);
    EXPECT_EQ(pc::file_write(h, "seen", 4), 4);
    pc::file_close(h);
    h = pc::file_open("C:\\ALONE.TXT", 0);
    ASSERT_GE(h, 0);
    char buf[8] = {};
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "seen");
    pc::file_close(h);
}

}  // namespace
