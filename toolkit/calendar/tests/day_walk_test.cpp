// Day number to date over the whole 32-bit range, checked against dates
// found the other way: walks of consecutive days whose start is tied to
// date_to_daynum (both ends of the range and its middle), the days around
// the turn of every century of the range, and every day of the years that
// std::chrono covers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "toolkit/calendar/calendar.h"

namespace {

struct Ymd {
    int32_t y;
    int m, d;
};

bool operator==(const Ymd& a, const Ymd& b) {
    return a.y == b.y && a.m == b.m && a.d == b.d;
}

bool leap(int32_t y, char cal) {
    if (y % 4 != 0) return false;
    return cal == 'J' || y % 100 != 0 || y % 400 == 0;
}

int days_of(int m, int32_t y, char cal) {
    static const int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y, cal) ? 29 : lengths[m];
}

Ymd next_day(Ymd v, char cal) {
    if (++v.d <= days_of(v.m, v.y, cal)) return v;
    v.d = 1;
    if (++v.m <= 12) return v;
    v.m = 1;
    ++v.y;
    return v;
}

Ymd prev_day(Ymd v, char cal) {
    if (--v.d >= 1) return v;
    if (--v.m < 1) {
        v.m = 12;
        --v.y;
    }
    v.d = days_of(v.m, v.y, cal);
    return v;
}

Ymd date_of_daynum(int64_t n, char cal) {
    CalDate c{};
    c.daynum = static_cast<int32_t>(n);
    daynum_to_date(&c, cal);
    return {c.year, c.month, c.day};
}

// The day number of a date as date_to_daynum gives it, or INT64_MIN when it
// refuses the date.
int64_t daynum_of(Ymd v, char cal) {
    CalDate c{};
    c.day = static_cast<int16_t>(v.d);
    c.month = static_cast<int16_t>(v.m);
    c.year = v.y;
    date_to_daynum(&c, cal);
    return c.valid ? c.daynum : INT64_MIN;
}

::testing::AssertionResult differs(const char* what, int64_t at, Ymd got, Ymd want) {
    return ::testing::AssertionFailure()
           << what << " " << at << " gave " << got.y << "-" << got.m << "-" << got.d << ", want "
           << want.y << "-" << want.m << "-" << want.d;
}

::testing::AssertionResult not_back(Ymd v, int64_t n) {
    return ::testing::AssertionFailure()
           << v.y << "-" << v.m << "-" << v.d << " does not give day number " << n;
}

// Day numbers first .. last, each one day after the one before, in both
// conversions, and the first back to itself through date_to_daynum.
::testing::AssertionResult walk_daynums(int64_t first, int64_t last, char cal) {
    Ymd want = date_of_daynum(first, cal);
    if (daynum_of(want, cal) != first) return not_back(want, first);
    for (int64_t n = first; n <= last; ++n, want = next_day(want, cal)) {
        Ymd got = date_of_daynum(n, cal);
        if (!(got == want)) return differs("day number", n, got, want);
        if (daynum_of(want, cal) != n) return not_back(want, n);
    }
    return ::testing::AssertionSuccess();
}

// Julian day numbers first .. last the same way through jdn_to_date: the
// date, and valid with the day number exactly where that fits in 32 bits.
// tie, inside the span and with a day number that fits, is where the walk
// is tied to date_to_daynum.
::testing::AssertionResult walk_jdns(int64_t first, int64_t last, int64_t tie, char cal) {
    // The date at first, found from the date of tie by walking back.
    Ymd want = date_of_daynum(tie - jdn_of_daynum0, cal);
    if (daynum_of(want, cal) != tie - jdn_of_daynum0) return not_back(want, tie - jdn_of_daynum0);
    for (int64_t j = tie; j > first; --j) want = prev_day(want, cal);
    for (int64_t j = first; j <= last; ++j, want = next_day(want, cal)) {
        CalDate c{};
        c.daynum = 12345;
        jdn_to_date(static_cast<int32_t>(j), &c, cal);
        Ymd got{c.year, c.month, c.day};
        int64_t n = j - jdn_of_daynum0;
        bool fits = n >= INT32_MIN && n <= INT32_MAX;
        if (!(got == want)) return differs("JDN", j, got, want);
        if (c.valid != (fits ? 1 : 0) || c.daynum != (fits ? n : 12345))
            return ::testing::AssertionFailure()
                   << "JDN " << j << " valid " << c.valid << " day number " << c.daynum;
    }
    return ::testing::AssertionSuccess();
}

class CalDayWalk : public ::testing::TestWithParam<char> {};

TEST_P(CalDayWalk, BothEndsAndTheMiddleOfTheDayNumbers) {
    const char cal = GetParam();
    const int64_t span = int64_t{1} << 20;  // about 2,870 years
    EXPECT_TRUE(walk_daynums(INT32_MIN, INT32_MIN + span, cal));
    EXPECT_TRUE(walk_daynums(-span, span, cal));
    EXPECT_TRUE(walk_daynums(INT32_MAX - span, INT32_MAX, cal));
}

TEST_P(CalDayWalk, BothEndsOfTheJulianDayNumbers) {
    const char cal = GetParam();
    const int64_t span = int64_t{1} << 20;
    // Below INT32_MIN + 2299161 the day number does not fit: the walk runs
    // past that to where it does, and is tied there.
    const int64_t low_tie = int64_t{INT32_MIN} + jdn_of_daynum0 + 1000;
    EXPECT_TRUE(walk_jdns(INT32_MIN, low_tie, low_tie, cal));
    EXPECT_TRUE(walk_jdns(INT32_MAX - span, INT32_MAX, INT32_MAX - span, cal));
}

// The centuries of the conversion begin on 1 March of years that are
// multiples of 100: the days either side of every such 1 March whose day
// number fits, from date_to_daynum, through both conversions.
TEST_P(CalDayWalk, AroundTheTurnOfEveryCentury) {
    const char cal = GetParam();
    int failures = 0;
    for (int32_t y = -5890000; y <= 5890000 && failures < 10; y += 100) {
        const Ymd turn{y, 3, 1};
        int64_t n = daynum_of(turn, cal);
        if (n == INT64_MIN) continue;
        Ymd want = turn;
        for (int k = 0; k < 3; ++k) want = prev_day(want, cal);
        for (int64_t m = n - 3; m <= n + 3; ++m, want = next_day(want, cal)) {
            if (m < INT32_MIN || m > INT32_MAX) continue;
            Ymd got = date_of_daynum(m, cal);
            if (!(got == want)) {
                ADD_FAILURE() << differs("day number", m, got, want).message();
                ++failures;
            }
            int64_t j = m + jdn_of_daynum0;
            if (j > INT32_MAX) continue;
            CalDate c{};
            jdn_to_date(static_cast<int32_t>(j), &c, cal);
            Ymd from_jdn{c.year, c.month, c.day};
            if (!(from_jdn == want) || c.valid != 1 || c.daynum != m) {
                ADD_FAILURE() << differs("JDN", j, from_jdn, want).message() << " valid "
                              << c.valid;
                ++failures;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(BothCalendars, CalDayWalk, ::testing::Values('G', 'J'));

// Every day of the years std::chrono::year holds (-32767 to 32767), both
// ways, against year_month_day and sys_days.
TEST(CalAgainstChrono, EveryDayOfItsYears) {
    using namespace std::chrono;
    // sys_days count from 1 January 1970, day number 141427.
    const int64_t unix_daynum = 141427;
    const int64_t first = sys_days{year{-32767} / January / 1}.time_since_epoch().count();
    const int64_t last = sys_days{year{32767} / December / 31}.time_since_epoch().count();
    int failures = 0;
    for (int64_t s = first; s <= last && failures < 10; ++s) {
        year_month_day ymd{sys_days{days{s}}};
        Ymd want{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day()))};
        int64_t n = s + unix_daynum;
        Ymd got = date_of_daynum(n, 'G');
        if (!(got == want)) {
            ADD_FAILURE() << differs("day number", n, got, want).message();
            ++failures;
        }
        if (daynum_of(want, 'G') != n) {
            ADD_FAILURE() << not_back(want, n).message();
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
