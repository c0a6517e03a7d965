#include "platform/ports.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/host/host_machine.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/printer_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/video.h"

namespace {

class SimPorts : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    // The mode word goes first because it makes the next byte count as the low one. A divisor of
    // 62799 is 0xF54F and goes out as 0x4F, then 0xF5.
    static void latch(int divisor) {
        pc::port_out(pc::port_timer_mode, 0xB6);
        pc::port_out(pc::port_timer2, divisor & 0xFF);
        pc::port_out(pc::port_timer2, divisor >> 8);
    }
};

TEST_F(SimPorts, SpeakerSoundsOnlyWhileBothBitsAreSetWithADivisorLatched) {
    pc::sim::speaker_port_set(0x30);
    pc::port_out(pc::port_speaker, 0x33);  // no divisor yet: silence
    pc::port_out(pc::port_speaker, 0x30);
    latch(62799);
    EXPECT_EQ(pc::sim::timer2_divisor(), 62799);
    pc::port_out(pc::port_speaker, 0x31);  // gate alone: no sound
    pc::port_out(pc::port_speaker, 0x32);  // data alone: no sound
    // Time passes with the data bit alone set; had that sounded, there would be a second tone or a
    // length other than 120.
    pc::clock_pause_ms(30);
    pc::port_out(pc::port_speaker, 0x33);
    pc::clock_pause_ms(120);
    pc::port_out(pc::port_speaker, 0x30);
    EXPECT_EQ(pc::port_in(pc::port_speaker), 0x30);
    ASSERT_EQ(pc::sim::tones().size(), 1u);
    // The timer's input clock of about 1,193,182 Hz divided by 62799 gives 19.
    EXPECT_EQ(pc::sim::tones()[0].hz, 19);
    EXPECT_EQ(pc::sim::tones()[0].divisor, 62799);
    EXPECT_EQ(pc::sim::tones()[0].ms, 120);
}

TEST_F(SimPorts, ModeWordRestartsTheLowHighSequence) {
    pc::port_out(pc::port_timer_mode, 0xB6);
    pc::port_out(pc::port_timer2, 0x12);  // a low byte left alone
    // 3561 is 0x0DE9. Without the restart its low byte 0xE9 would be taken as the high byte
    // belonging to the 0x12 above.
    latch(3561);
    EXPECT_EQ(pc::sim::timer2_divisor(), 3561);
    latch(0);  // a count of 0 is 65536
    EXPECT_EQ(pc::sim::timer2_divisor(), 65536);
}

TEST_F(SimPorts, UnmodelledPortsReadAsAnEmptyBus) {
    EXPECT_EQ(pc::port_in(0x60), 0xFF);
    EXPECT_EQ(pc::port_in(pc::port_timer2), 0xFF);
    EXPECT_EQ(pc::port_in(pc::port_speaker), 0x30);  // power-on value
}

TEST_F(SimPorts, VectorTableKeepsWhatIsSetUntilReset) {
    pc::dos_vector_set(0x1C, {0x1234, 0x5678});
    // 0x11C and 0x1C share the low byte, so this replaces the address just set.
    pc::dos_vector_set(0x11C, {1, 2});  // only the low byte names a vector
    EXPECT_EQ(pc::dos_vector_get(0x1C).segment, 1);
    EXPECT_EQ(pc::dos_vector_get(0x1C).offset, 2);
    EXPECT_EQ(pc::dos_vector_get(0x1B).segment, 0);
    pc::sim::reset();
    EXPECT_EQ(pc::dos_vector_get(0x1C).segment, 0);
}

TEST_F(SimPorts, PrintScreenSendsTheActivePageAsLines) {
    unsigned char* mem = pc::video_memory(pc::video_seg_colour);
    ASSERT_NE(mem, nullptr);
    // A cell is two bytes, the character at the even offset and its attribute after it; 80 by 25
    // cells make 4000 bytes. Text at offset 160 therefore starts row 1, and the 'Z' at 3998 is the
    // last cell.
    for (int i = 0; i < 4000; i += 2) mem[i] = ' ';
    const char* text = "HELLO 100%";
    for (int i = 0; text[i]; ++i) mem[160 + i * 2] = static_cast<unsigned char>(text[i]);
    mem[24 * 160 + 79 * 2] = 'Z';
    pc::bios_print_screen();
    // Trailing spaces are dropped from a line and leading ones kept: row 0 is a bare newline, rows
    // 2 to 23 give 22 more, and the last row keeps its 79 spaces before the 'Z'.
    std::string want =
        "\n" + std::string(text) + "\n" + std::string(22, '\n') + std::string(79, ' ') + "Z\n";
    EXPECT_EQ(pc::sim::printer_output(), want);
    EXPECT_EQ(pc::sim::print_screens(), 1);
}

TEST_F(SimPorts, DescriptionSetsThePowerOnSpeakerPort) {
    char why[128];
    EXPECT_EQ(pc::sim::configure("ports.speaker", "0x4C", why, sizeof why), 0);
    EXPECT_EQ(pc::port_in(pc::port_speaker), 0x4C);
    // One above the largest byte is refused, like a word; the hex value before it was accepted and
    // took effect without a reset.
    EXPECT_EQ(pc::sim::configure("ports.speaker", "256", why, sizeof why), -1);
    EXPECT_EQ(pc::sim::configure("ports.speaker", "loud", why, sizeof why), -1);
    EXPECT_STREQ(why, "ports.speaker wants a byte");
}

TEST(HostPorts, LatchAndSpeakerPortReadBack) {
    pc::machine_use(pc::host_machine());
    int before = pc::port_in(pc::port_speaker);
    // Bits 0 and 1 stay clear so that the test starts no tone; bit 7 gives a value to recognise on
    // reading back.
    pc::port_out(pc::port_speaker, (before & ~3) | 0x80);
    EXPECT_EQ(pc::port_in(pc::port_speaker), (before & ~3) | 0x80);
    pc::port_out(pc::port_speaker, before & ~3);
    pc::dos_vector_set(5, {0xF000, 0xFF54});
    EXPECT_EQ(pc::dos_vector_get(5).offset, 0xFF54);
}

}  // namespace
