// The speaker: channel 2 of the interval timer as a square wave, gated onto
// the speaker through bits 0 and 1 of port 61h for the tone's duration.
#include "toolkit/screen/tone.h"

#include "platform/ports.h"
#include "toolkit/screen/timer.h"

void tone(std::uint16_t hz, int hundredths) {
    if (hz != 0 && hz < tone_lowest_hz) return;  // the divisor would not fit in 16 bits
    int kept = 0;
    if (hz != 0) {
        long divisor = pc::timer_input_hz / hz;
        pc::port_out(pc::port_timer_mode, 0xB6);  // channel 2, low then high byte, square wave
        pc::port_out(pc::port_timer2, static_cast<int>(divisor & 0xFF));
        pc::port_out(pc::port_timer2, static_cast<int>(divisor >> 8));
        kept = pc::port_in(pc::port_speaker);
        pc::port_out(pc::port_speaker, kept | pc::speaker_gate | pc::speaker_data);
    }
    timer_pause(hundredths);
    if (hz != 0) pc::port_out(pc::port_speaker, kept & ~(pc::speaker_gate | pc::speaker_data));
}
