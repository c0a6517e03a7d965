/*
 * Sounds tones on the simulated speaker and reads back the log of tones, the time waited and the
 * speaker port. The frequency picks the course: 0 waits in silence, 1 to 18 does nothing, and from
 * 19 up a tone sounds for the given time.
 */
#include "toolkit/screen/tone.h"

#include <gtest/gtest.h>

#include "platform/ports.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

class Tone : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(Tone, FrequencyDecidesDivisorSoundAndPause) {
    struct Case {
        int hz, hundredths;
        int tones;         // tones heard
        // The PC timer's input clock of about 1.193 MHz divided by the frequency, fraction
        // dropped: 440 Hz gives 2711. For 18 Hz it would be about 66288, more than the 16-bit
        // divisor holds.
        int divisor;       // latched, when heard
        long long paused;  // virtual milliseconds waited
    } cases[] = {
        {18, 50, 0, 0, 0},  // below the lowest: no sound, no pause
        {1, 12, 0, 0, 0},      {19, 12, 1, 62799, 120}, {335, 12, 1, 3561, 120},
        {65535, 1, 1, 18, 10}, {0, 50, 0, 0, 500},  // the silent pause of the key replay
        {440, 0, 1, 2711, 0},                       // on and off again at once
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        tone(static_cast<std::uint16_t>(c.hz), c.hundredths);
        ASSERT_EQ(static_cast<int>(pc::sim::tones().size()), c.tones) << c.hz;
        EXPECT_EQ(pc::sim::clock_paused_ms(), c.paused) << c.hz;
        if (c.tones) {
            EXPECT_EQ(pc::sim::tones()[0].divisor, c.divisor) << c.hz;
            EXPECT_EQ(pc::sim::tones()[0].ms, c.paused) << c.hz;
        }
    }
}

TEST_F(Tone, SpeakerBitsEndClearAndOtherBitsKept) {
    for (int before : {0x00, 0x01, 0x02, 0x03, 0x30, 0xFC, 0xFF}) {
        pc::sim::reset();
        pc::sim::speaker_port_set(before);
        // Only the sound made by tone itself is to be counted below.
        pc::sim::tones_clear();
        tone(1000, 2);
        // The two low bits are the timer gate and the speaker data; FFh must end as FCh, 30h
        // stays.
        EXPECT_EQ(pc::port_in(pc::port_speaker), before & 0xFC) << before;
        EXPECT_EQ(pc::sim::tones().size(), 1u) << before;
    }
}

TEST_F(Tone, ErrorToneIs335HzFor12Hundredths) {
    tone_error();
    tone_error();
    ASSERT_EQ(pc::sim::tones().size(), 2u);
    EXPECT_EQ(pc::sim::tones()[1].hz, 335);
    EXPECT_EQ(pc::sim::tones()[1].ms, 120);
}

TEST_F(Tone, NegativeDurationIsNoWait) {
    tone(0, -5);
    tone(335, -1);
    EXPECT_EQ(pc::sim::clock_paused_ms(), 0);
    // The one tone is the 335 Hz call: a negative time drops the wait, not the sound.
    EXPECT_EQ(pc::sim::tones().size(), 1u);
}

}  // namespace
