// The hundredths clock and deadlines on it.  Waiting sleeps through the
// machine's pause (so the simulated clock makes it free) instead of spinning.
#include "toolkit/screen/timer.h"

#include "platform/clock.h"

std::uint32_t timer_clock() {
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(pc::clock_ms_now()) / 10);
}

void timer_set(TimerDeadline* t, std::uint32_t hundredths) {
    t->timer_start = timer_clock();
    t->timer_deadline = t->timer_start + hundredths;
}

// Measured from the start, so a deadline beyond the wrap is not reached early.
int timer_done(const TimerDeadline* t) {
    return timer_clock() - t->timer_start >= t->timer_deadline - t->timer_start ? 1 : 0;
}

void timer_pause(int hundredths) {
    TimerDeadline t;
    timer_set(&t, hundredths > 0 ? static_cast<std::uint32_t>(hundredths) : 0);
    while (!timer_done(&t)) {
        std::uint32_t left = t.timer_deadline - timer_clock();
        int ms = left > 100 ? 1000 : static_cast<int>(left) * 10;  // a second at most at a time
        pc::clock_pause_ms(ms > 0 ? ms : 10);
    }
}
