// A simulated machine in use for the screen tests, with helpers to read
// the screen and count the error tones it sounded, and the screen record
// the key, window and menu calls are given.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/ports_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window.h"

class SimScreen : public ::testing::Test {
  protected:
    ~SimScreen() override { win_buffer_free(&screen); }
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    static std::string row(int r) { return pc::sim::screen_row(r); }
    static std::string cells(int r, int c, int n) {
        return pc::sim::screen_row(r).substr(static_cast<size_t>(c), static_cast<size_t>(n));
    }
    static int attr(int r, int c) { return pc::sim::screen_attr(r, c); }
    static int error_tones() {
        int n = 0;
        for (const pc::sim::Tone& t : pc::sim::tones()) n += t.hz == 335 ? 1 : 0;
        return n;
    }
    static void keys(const char* text) { ASSERT_EQ(pc::sim::keyboard_feed_keys(text), 0); }
    ScreenState screen;
};
