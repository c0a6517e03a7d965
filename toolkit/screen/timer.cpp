// The hundredths clock and its one deadline.  Waiting sleeps through the
// machine's pause (so the simulated clock makes it free) instead of spinning.
#include "toolkit/screen/timer.h"

#include "platform/clock.h"

namespace {

// The one deadline, owned by the timer module.
struct TimerState {
    std::uint32_t timer_start = 0;     // clock value when the deadline was set
    std::uint32_t timer_deadline = 0;  // start + count, wrapping
};
TimerState timer_state;

}  // namespace

std::uint32_t timer_clock() {
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(pc::clock_ms_now()) / 10);
}

void timer_set(std::uint32_t hundredths) {
    timer_state.timer_start = timer_clock();
    timer_state.timer_deadline = timer_state.timer_start + hundredths;
}

// Measured from the start, so a deadline beyond the wrap is not reached early.
int timer_done() {
    return timer_clock() - timer_state.timer_start >=
                   timer_state.timer_deadline - timer_state.timer_start
               ? 1
               : 0;
}

void timer_pause(int hundredths) {
    timer_set(hundredths > 0 ? static_cast<std::uint32_t>(hundredths) : 0);
    while (!timer_done()) {
        std::uint32_t left = timer_state.timer_deadline - timer_clock();
        int ms = left > 100 ? 1000 : static_cast<int>(left) * 10;  // a second at most at a time
        pc::clock_pause_ms(ms > 0 ? ms : 10);
    }
}
