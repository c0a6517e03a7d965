// The simulated machine's ports, as tests read and set them.
#pragma once

#include <vector>

namespace pc::sim {

// One sound the speaker made: the timer's frequency while both speaker
// bits of port 61h were set, and how long they stayed set.
struct Tone {
    int hz;        // 1193182 / divisor
    int divisor;   // as latched into channel 2
    long long ms;  // virtual milliseconds the speaker was on
};

// Every tone heard since reset, in order.
const std::vector<Tone>& tones();
void tones_clear();

// The port 61h value as the hardware holds it (bits 0 and 1 are the
// speaker's), and setting it as if other bits had been set elsewhere.
int speaker_port();
void speaker_port_set(int value);

// The divisor last latched into channel 2 (both bytes written).
int timer2_divisor();

// How many times interrupt 05h ran.
int print_screens();

}  // namespace pc::sim
