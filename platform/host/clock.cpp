// Clock of the host: local time of the real clock plus an offset that the
// DOS date and time settings change.  The host's own clock is never set.
#include "platform/clock.h"

#include <ctime>

#include "platform/clock_common.h"
#include "platform/host/host_state.h"
#include "platform/host/video_host.h"

namespace pc::host {

// Local time now, in milliseconds since 1970-01-01 00:00 local, as the
// program set it.
static long long local_ms(const Machine* m) {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm lt;
    localtime_r(&secs, &lt);
    long long ms = (static_cast<long long>(secs) + lt.tm_gmtoff) * 1000 + ts.tv_nsec / 1000000;
    return ms + host_of(m).clock.offset_ms;
}

static void clk_date_get(const Machine* m, DosDate* d) {
    clock_date_of(local_ms(m), d);
}

static int clk_date_set(const Machine* m, int year, int month, int day) {
    if (!dos_date_ok(year, month, day)) return 0xFF;
    long long now = local_ms(m);
    host_of(m).clock.offset_ms += clock_with_date(now, year, month, day) - now;
    return 0;
}

static void clk_time_get(const Machine* m, DosTime* t) {
    clock_time_of(local_ms(m), t);
}

static int clk_time_set(const Machine* m, int hour, int minute, int second, int hundredths) {
    if (!dos_time_ok(hour, minute, second, hundredths)) return 0xFF;
    long long now = local_ms(m);
    host_of(m).clock.offset_ms += clock_with_time(now, hour, minute, second, hundredths) - now;
    return 0;
}

static long clk_ticks_get(const Machine* m, int* midnight) {
    return clock_ticks_of(local_ms(m), &host_of(m).clock.last_day, midnight);
}

static long long clk_ms_now(const Machine*) {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

static void clk_pause_ms(const Machine* m, int ms) {
    video_before_wait(m);
    if (ms <= 0) return;
    timespec req{ms / 1000, (ms % 1000) * 1000000L};
    timespec rem;
    while (nanosleep(&req, &rem) != 0) req = rem;
}

extern const ClockOps clock_ops = {
    clk_date_get, clk_date_set, clk_time_get, clk_time_set, clk_ticks_get, clk_ms_now, clk_pause_ms,
};

}  // namespace pc::host
