// Conversions per second, date to day number and back, beside
// std::chrono::year_month_day to and from sys_days over the same dates.
// Prints each rate and the ratio (toolkit / standard library; above 1 is
// faster).
//
// date_to_daynum validates the date as it converts; sys_days{ymd} does not.
// So date to day number is measured twice: against the bare conversion, and
// against ymd.ok() followed by the conversion, the standard library's own
// validation, which is the like-for-like comparison.
//
// Each rate is the best of 25 rounds of 10^6 conversions; the five loops take
// turns within every round, and the median of the rounds' ratios is printed
// beside the ratio of the best rounds.  Then the same at 1,000, 10,000,
// 100,000 and 1,000,000 entries (the first n of them, converted again to
// 10^6 a round), nine rounds each: the median ratio and the nanoseconds a
// conversion.  Both sides get the same day numbers and dates, and each loop
// adds up what it converted the same way: the day numbers, or each date's
// year + month + day as int.  The load average is printed first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "toolkit/calendar/calendar.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct Ymd {
    int32_t y;
    int16_t m, d;
};

// Keeps a result alive without the compiler seeing through it.
volatile int64_t sink;

// Year + month + day as int, as the toolkit's loops add its fields (an
// unsigned sum would be widened differently).
int std_fields_sum(const std::chrono::year_month_day& ymd) {
    return static_cast<int>(ymd.year()) + static_cast<int>(static_cast<unsigned>(ymd.month())) +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// Seconds one run of body takes.
template <class F>
double seconds(F&& body) {
    auto t0 = clock_type::now();
    body();
    return std::chrono::duration<double>(clock_type::now() - t0).count();
}

}  // namespace

int main() {
    // Every day from 1 January 1600 for 1,000,000 days (about 2,738 years),
    // in a scrambled order so that neither side profits from sequence.
    const int64_t n = 1000000;
    CalDate start{};
    start.day = 1;
    start.month = 1;
    start.year = 1600;
    date_to_daynum(&start, 'G');
    std::vector<int32_t> daynums(static_cast<size_t>(n));
    uint64_t x = 88172645463325252ull;
    for (int64_t i = 0; i < n; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        daynums[static_cast<size_t>(i)] = start.daynum + static_cast<int32_t>(x % n);
    }
    std::vector<Ymd> dates(static_cast<size_t>(n));
    for (size_t i = 0; i < dates.size(); ++i) {
        CalDate d{};
        d.daynum = daynums[i];
        daynum_to_date(&d, 'G');
        dates[i] = {d.year, d.month, d.day};
    }
    // The standard library counts from 1970-01-01, day number 141,427.
    const int32_t unix_offset = 141427;

    auto tk_to_run = [&] {
        int64_t sum = 0;
        for (const Ymd& v : dates) {
            CalDate d{};
            d.day = v.d;
            d.month = v.m;
            d.year = v.y;
            date_to_daynum(&d, 'G');
            sum += d.daynum;
        }
        sink = sum;
    };
    auto std_to_run = [&] {
        int64_t sum = 0;
        for (const Ymd& v : dates) {
            std::chrono::year_month_day ymd{std::chrono::year{v.y},
                                            std::chrono::month{static_cast<unsigned>(v.m)},
                                            std::chrono::day{static_cast<unsigned>(v.d)}};
            sum += std::chrono::sys_days{ymd}.time_since_epoch().count() + unix_offset;
        }
        sink = sum;
    };
    auto std_to_ok_run = [&] {
        int64_t sum = 0;
        for (const Ymd& v : dates) {
            std::chrono::year_month_day ymd{std::chrono::year{v.y},
                                            std::chrono::month{static_cast<unsigned>(v.m)},
                                            std::chrono::day{static_cast<unsigned>(v.d)}};
            if (ymd.ok())
                sum += std::chrono::sys_days{ymd}.time_since_epoch().count() + unix_offset;
        }
        sink = sum;
    };
    auto tk_from_run = [&] {
        int64_t sum = 0;
        for (int32_t dn : daynums) {
            CalDate d{};
            d.daynum = dn;
            daynum_to_date(&d, 'G');
            sum += d.year + d.month + d.day;
        }
        sink = sum;
    };
    auto std_from_run = [&] {
        int64_t sum = 0;
        for (int32_t dn : daynums) {
            std::chrono::year_month_day ymd{
                std::chrono::sys_days{std::chrono::days{dn - unix_offset}}};
            sum += std_fields_sum(ymd);
        }
        sink = sum;
    };

    // The five runs take turns, round after round, so that a busy spell of
    // the machine falls on both sides alike; each keeps its best round.
    const int rounds = 25;
    double best[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
    std::vector<double> ratio_to, ratio_to_ok, ratio_from;
    for (int r = 0; r < rounds; ++r) {
        double s[5] = {seconds(tk_to_run), seconds(std_to_run), seconds(std_to_ok_run),
                       seconds(tk_from_run), seconds(std_from_run)};
        for (int k = 0; k < 5; ++k) best[k] = std::min(best[k], s[k]);
        ratio_to.push_back(s[1] / s[0]);
        ratio_to_ok.push_back(s[2] / s[0]);
        ratio_from.push_back(s[4] / s[3]);
    }
    const double count = static_cast<double>(n);
    double tk_to = count / best[0], std_to = count / best[1], std_to_ok = count / best[2];
    double tk_from = count / best[3], std_from = count / best[4];

    // The same day numbers and dates, the first n of them converted again
    // and again to 10^6 conversions a round, at 1,000 to 1,000,000 entries:
    // the median of the rounds' ratios, and the cost of a conversion.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    struct AtSize {
        size_t n;
        double from_ratio, to_ok_ratio, from_ns, to_ns;
    };
    std::vector<AtSize> sizes;
    for (size_t m : {size_t{1000}, size_t{10000}, size_t{100000}, size_t{1000000}}) {
        int reps = static_cast<int>(1000000 / m);
        auto part = [&](auto body) {
            return seconds([&] {
                for (int k = 0; k < reps; ++k) body(m);
            });
        };
        auto tk_from_m = [&](size_t len) {
            int64_t sum = 0;
            for (size_t i = 0; i < len; ++i) {
                CalDate d{};
                d.daynum = daynums[i];
                daynum_to_date(&d, 'G');
                sum += d.year + d.month + d.day;
            }
            sink = sum;
        };
        auto std_from_m = [&](size_t len) {
            int64_t sum = 0;
            for (size_t i = 0; i < len; ++i) {
                std::chrono::year_month_day ymd{
                    std::chrono::sys_days{std::chrono::days{daynums[i] - unix_offset}}};
                sum += std_fields_sum(ymd);
            }
            sink = sum;
        };
        auto tk_to_m = [&](size_t len) {
            int64_t sum = 0;
            for (size_t i = 0; i < len; ++i) {
                CalDate d{};
                d.day = dates[i].d;
                d.month = dates[i].m;
                d.year = dates[i].y;
                date_to_daynum(&d, 'G');
                sum += d.daynum;
            }
            sink = sum;
        };
        auto std_to_ok_m = [&](size_t len) {
            int64_t sum = 0;
            for (size_t i = 0; i < len; ++i) {
                std::chrono::year_month_day ymd{
                    std::chrono::year{dates[i].y},
                    std::chrono::month{static_cast<unsigned>(dates[i].m)},
                    std::chrono::day{static_cast<unsigned>(dates[i].d)}};
                if (ymd.ok())
                    sum += std::chrono::sys_days{ymd}.time_since_epoch().count() + unix_offset;
            }
            sink = sum;
        };
        std::vector<double> from_r, to_r, from_s, to_s;
        for (int r = 0; r < 9; ++r) {
            double a = part(tk_from_m), b = part(std_from_m);
            double c = part(tk_to_m), e = part(std_to_ok_m);
            from_r.push_back(b / a);
            to_r.push_back(e / c);
            from_s.push_back(a);
            to_s.push_back(c);
        }
        double per = 1e9 / (static_cast<double>(reps) * static_cast<double>(m));
        sizes.push_back(
            {m, median(from_r), median(to_r), median(from_s) * per, median(to_s) * per});
    }

    // Both sides must have computed the same thing, for every date and day
    // number measured.
    for (size_t i = 0; i < dates.size(); ++i) {
        CalDate d{};
        d.day = dates[i].d;
        d.month = dates[i].m;
        d.year = dates[i].y;
        date_to_daynum(&d, 'G');
        std::chrono::year_month_day ymd{std::chrono::year{dates[i].y},
                                        std::chrono::month{static_cast<unsigned>(dates[i].m)},
                                        std::chrono::day{static_cast<unsigned>(dates[i].d)}};
        int64_t want = std::chrono::sys_days{ymd}.time_since_epoch().count() + unix_offset;
        CalDate back{};
        back.daynum = daynums[i];
        daynum_to_date(&back, 'G');
        std::chrono::year_month_day from{
            std::chrono::sys_days{std::chrono::days{daynums[i] - unix_offset}}};
        if (d.valid != 1 || !ymd.ok() || d.daynum != want ||
            back.year != static_cast<int>(from.year()) ||
            back.month != static_cast<int>(static_cast<unsigned>(from.month())) ||
            back.day != static_cast<int>(static_cast<unsigned>(from.day()))) {
            std::printf("results differ at %d-%d-%d (day number %d)\n", dates[i].y, dates[i].m,
                        dates[i].d, daynums[i]);
            return 1;
        }
    }

    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::printf("%-34s %14s %14s %8s\n", "conversion", "toolkit/s", "std::chrono/s", "ratio");
    std::printf("%-34s %14.0f %14.0f %8.2f\n", "date to day number, std unchecked", tk_to, std_to,
                tk_to / std_to);
    std::printf("%-34s %14.0f %14.0f %8.2f\n", "date to day number, std with ok()", tk_to,
                std_to_ok, tk_to / std_to_ok);
    std::printf("%-34s %14.0f %14.0f %8.2f\n", "day number to date", tk_from, std_from,
                tk_from / std_from);
    std::printf("%-34s %14s %14s %8s\n", "median of 25 rounds' ratios", "", "", "");
    std::printf("%-34s %14s %14s %8.2f\n", "date to day number, std unchecked", "", "",
                median(ratio_to));
    std::printf("%-34s %14s %14s %8.2f\n", "date to day number, std with ok()", "", "",
                median(ratio_to_ok));
    std::printf("%-34s %14s %14s %8.2f\n", "day number to date", "", "", median(ratio_from));
    std::printf("\n%9s %22s %14s %22s %14s\n", "entries", "day number to date x", "ns each",
                "date to number (ok) x", "ns each");
    for (const AtSize& a : sizes)
        std::printf("%9zu %22.2f %14.2f %22.2f %14.2f\n", a.n, a.from_ratio, a.from_ns,
                    a.to_ok_ratio, a.to_ns);
    std::printf(
        "\nDate to day number: the toolkit always validates the date.  \"std unchecked\" is\n"
        "sys_days{ymd} alone; \"std with ok()\" checks ymd.ok() first, as the toolkit checks\n"
        "its date, and is the like-for-like row.  Day number to date: neither side validates\n"
        "(every day number is a date).  All dates measured are valid.\n");
    return 0;
}
