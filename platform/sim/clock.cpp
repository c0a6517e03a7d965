// Virtual clock of the simulated machine: it moves only when the program
// pauses or waits, so pauses and tones cost no real time.
#include "platform/clock.h"

#include <cstdio>

#include "platform/clock_common.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

// Keeps a machine's time as a single count of milliseconds, from which dates, times and ticks are
// worked out on request. The DOS-style setters and the settings check their values, then replace
// the count with one built from the old count and the new date or time. Pauses add to it and also
// to a separate total. The functions without a machine argument act on the first machine.
static void clk_reset(Sim& s) {
    s.clock = ClockState{};
    // Must follow the clearing above, which would wipe it. The start is noon: 12 * 3600000 =
    // 43200000 ms into the day.
    s.clock.now_ms = civil_days(1991, 12, 25) * 86400000LL + 12LL * 3600000;
}

void clock_set(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    // 01:02:03.45 is 3723 seconds, so 3723000 + 450 = 3723450 ms into the day. Values are not
    // range-checked here, and the pause total stays.
    first().clock.now_ms = civil_days(year, month, day) * 86400000LL +
                           ((hour * 60LL + minute) * 60 + second) * 1000 + hundredths * 10;
}

void clock_advance(long long ms) {
    // Not counted in paused_ms, unlike clk_pause_ms.
    first().clock.now_ms += ms;
}
long long clock_ms() {
    return first().clock.now_ms;
}
long long clock_paused_ms() {
    return first().clock.paused_ms;
}

static void clk_date_get(const Machine* m, DosDate* d) {
    clock_date_of(sim_of(m).clock.now_ms, d);
}

static int clk_date_set(const Machine* m, int year, int month, int day) {
    // A refused date answers FFh and leaves the clock untouched.
    if (!dos_date_ok(year, month, day)) return 0xFF;
    ClockState& c = sim_of(m).clock;
    c.now_ms = clock_with_date(c.now_ms, year, month, day);
    return 0;
}

static void clk_time_get(const Machine* m, DosTime* t) {
    clock_time_of(sim_of(m).clock.now_ms, t);
}

static int clk_time_set(const Machine* m, int hour, int minute, int second, int hundredths) {
    if (!dos_time_ok(hour, minute, second, hundredths)) return 0xFF;
    ClockState& c = sim_of(m).clock;
    c.now_ms = clock_with_time(c.now_ms, hour, minute, second, hundredths);
    return 0;
}

static long clk_ticks_get(const Machine* m, int* midnight) {
    ClockState& c = sim_of(m).clock;
    // last_day is kept in each machine's state, so one machine's tick reads do not disturb
    // another's.
    return clock_ticks_of(c.now_ms, &c.last_day, midnight);
}

static long long clk_ms_now(const Machine* m) {
    return sim_of(m).clock.now_ms;
}

static void clk_pause_ms(const Machine* m, int ms) {
    // Without this a negative pause would turn the clock back and shrink the total.
    if (ms <= 0) return;
    ClockState& c = sim_of(m).clock;
    c.now_ms += ms;
    c.paused_ms += ms;
}

// Answers 1 for a key taken, -1 with a message for a bad value and 0 for an unknown key.
static int clk_configure(Sim& sim, const char* key, const char* value, char* why, int n) {
    long long& now_ms = sim.clock.now_ms;
    std::string k = key;
    if (k == "date") {
        int y, m, d;
        // Only a date DOS can tell: the clock answers it to every program.
        if (std::sscanf(value, "%d-%d-%d", &y, &m, &d) != 3 || !dos_date_ok(y, m, d)) {
            std::snprintf(why, static_cast<size_t>(n),
                          "clock.date wants YYYY-MM-DD from 1980-01-01 to 2099-12-31");
            return -1;
        }
        now_ms = clock_with_date(now_ms, y, m, d);
        return 1;
    }
    if (k == "time") {
        // Seconds and hundredths start at 0 because "12:30" sets only the first two.
        int h, mi, s = 0, hs = 0;
        if (std::sscanf(value, "%d:%d:%d.%d", &h, &mi, &s, &hs) < 2 || !dos_time_ok(h, mi, s, hs)) {
            std::snprintf(why, static_cast<size_t>(n), "clock.time wants HH:MM[:SS[.hh]]");
            return -1;
        }
        now_ms = clock_with_time(now_ms, h, mi, s, hs);
        return 1;
    }
    return 0;
}

extern const ClockOps clock_ops = {
    clk_date_get, clk_date_set, clk_time_get, clk_time_set, clk_ticks_get, clk_ms_now, clk_pause_ms,
};
extern const SimArea clock_area = {"clock", clk_reset, clk_configure};

}  // namespace pc::sim
