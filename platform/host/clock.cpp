// Clock of the host: local time of the real clock plus an offset that the
// DOS date and time settings change.  The host's own clock is never set.
#include "platform/clock.h"

#include <ctime>

#include "platform/host/host.h"

namespace pc::host {

static long long offset_ms = 0;  // what the program set, against real local time
static long long last_day = -1;  // for the BIOS midnight flag

// Local time now, in milliseconds since 1970-01-01 00:00 local.
static long long local_ms() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm lt;
    localtime_r(&secs, &lt);
    long long ms = (static_cast<long long>(secs) + lt.tm_gmtoff) * 1000 + ts.tv_nsec / 1000000;
    return ms + offset_ms;
}

static long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

static void clk_date_get(DosDate* d) {
    long long day = floor_div(local_ms(), 86400000);
    civil_from_days(day, &d->year, &d->month, &d->day);
    long long w = (day + 4) % 7;
    d->weekday = static_cast<int>(w < 0 ? w + 7 : w);
}

static int clk_date_set(int year, int month, int day) {
    if (!dos_date_ok(year, month, day)) return 0xFF;
    long long now = local_ms();
    long long today = floor_div(now, 86400000);
    offset_ms += (civil_days(year, month, day) - today) * 86400000;
    return 0;
}

static void clk_time_get(DosTime* t) {
    long long ms = local_ms();
    long long tod = ms - floor_div(ms, 86400000) * 86400000;
    t->hour = static_cast<int>(tod / 3600000);
    t->minute = static_cast<int>(tod / 60000 % 60);
    t->second = static_cast<int>(tod / 1000 % 60);
    t->hundredths = static_cast<int>(tod / 10 % 100);
}

static int clk_time_set(int hour, int minute, int second, int hundredths) {
    if (!dos_time_ok(hour, minute, second, hundredths)) return 0xFF;
    long long ms = local_ms();
    long long tod = ms - floor_div(ms, 86400000) * 86400000;
    long long want = ((hour * 60LL + minute) * 60 + second) * 1000 + hundredths * 10;
    offset_ms += want - tod;
    return 0;
}

static long clk_ticks_get(int* midnight) {
    long long ms = local_ms();
    long long day = floor_div(ms, 86400000);
    long long tod = ms - day * 86400000;
    *midnight = (last_day >= 0 && day != last_day) ? 1 : 0;
    last_day = day;
    return static_cast<long>(tod * 1573040 / 86400000);  // 1573040 ticks a day
}

static long long clk_ms_now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

static void clk_pause_ms(int ms) {
    if (before_wait) before_wait();
    if (ms <= 0) return;
    timespec req{ms / 1000, (ms % 1000) * 1000000L};
    timespec rem;
    while (nanosleep(&req, &rem) != 0) req = rem;
}

extern const ClockOps clock_ops = {
    clk_date_get, clk_date_set, clk_time_get, clk_time_set, clk_ticks_get, clk_ms_now, clk_pause_ms,
};

}  // namespace pc::host
