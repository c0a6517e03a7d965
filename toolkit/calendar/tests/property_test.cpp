// Every day of 20,000 years either side of year 0, in both calendars,
// against closed-form conversions written independently of the module.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/calendar/calendar.h"

namespace {

struct Ymd {
    int64_t y;
    int m, d;
};

int64_t fdiv(int64_t a, int64_t b) {
    return (a >= 0 ? a : a - (b - 1)) / b;
}

// Gregorian: days since 1970-01-01 from a March-based year in 400-year eras.
int64_t civil_days(Ymd v) {
    int64_t y = v.y - (v.m <= 2);
    int64_t era = fdiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (v.m + (v.m > 2 ? -3 : 9)) + 2) / 5 + v.d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Ymd civil_from(int64_t z) {
    z += 719468;
    int64_t era = fdiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Julian: the same with 4-year eras of 1461 days, counted from an arbitrary
// origin that the JDN anchor below removes.
int64_t julian_days(Ymd v) {
    int64_t y = v.y - (v.m <= 2);
    int64_t era = fdiv(y, 4);
    int64_t yoe = y - era * 4;
    int64_t doy = (153 * (v.m + (v.m > 2 ? -3 : 9)) + 2) / 5 + v.d - 1;
    return era * 1461 + yoe * 365 + doy;
}

Ymd julian_from(int64_t z) {
    int64_t era = fdiv(z, 1461);
    int64_t doe = z - era * 1461;
    int64_t yoe = (doe - doe / 1460) / 365;
    int64_t doy = doe - 365 * yoe;
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 4 + (m <= 2), m, d};
}

// JDN anchors: 1970-01-01 Gregorian is JDN 2440588; 1 January 4713 B.C.
// (year -4712) Julian is JDN 0.
int64_t jdn_of(Ymd v, char cal) {
    if (cal == 'G') return civil_days(v) + 2440588;
    return julian_days(v) - julian_days({-4712, 1, 1});
}

Ymd date_of_jdn(int64_t jdn, char cal) {
    if (cal == 'G') return civil_from(jdn - 2440588);
    return julian_from(jdn + julian_days({-4712, 1, 1}));
}

class CalEveryDay : public ::testing::TestWithParam<char> {};

TEST_P(CalEveryDay, RoundTripsAndAgreesWithTheClosedForm) {
    const char cal = GetParam();
    const int64_t first = jdn_of({-20000, 1, 1}, cal) - 2299161;
    const int64_t last = jdn_of({20000, 12, 31}, cal) - 2299161;
    int failures = 0;
    int prev_weekday = daynum_weekday(static_cast<int32_t>(first - 1));
    for (int64_t n = first; n <= last && failures < 10; ++n) {
        CalDate d{};
        d.daynum = static_cast<int32_t>(n);
        daynum_to_date(&d, cal);
        Ymd want = date_of_jdn(n + 2299161, cal);
        if (d.year != want.y || d.month != want.m || d.day != want.d || d.valid != 1) {
            ADD_FAILURE() << cal << " day number " << n << " gave " << d.year << "-" << d.month
                          << "-" << d.day << ", want " << want.y << "-" << want.m << "-" << want.d;
            ++failures;
        }
        CalDate back{};
        back.day = d.day;
        back.month = d.month;
        back.year = d.year;
        date_to_daynum(&back, cal);
        if (back.valid != 1 || back.daynum != n) {
            ADD_FAILURE() << cal << " " << d.year << "-" << d.month << "-" << d.day
                          << " did not come back to " << n;
            ++failures;
        }
        int w = daynum_weekday(static_cast<int32_t>(n));
        if (w != (prev_weekday + 1) % 7) {
            ADD_FAILURE() << "weekday of " << n << " is " << w << " after " << prev_weekday;
            ++failures;
        }
        prev_weekday = w;
    }
    EXPECT_EQ(month_length(2), 28);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(BothCalendars, CalEveryDay, ::testing::Values('G', 'J'));

// Every day of years spread over the whole 32-bit range of day numbers and
// beyond it, and of the years on either side of +-2^22 (where the sums stop
// fitting a narrower count), in both calendars, against the same closed
// forms: day numbers that fit in 32 bits come out exact and convert back,
// the others are refused.
TEST(CalWideRange, SampledYearsAgreeWithTheClosedForm) {
    std::vector<int64_t> years;
    for (int64_t y = -5900000; y <= 5900000; y += 9973) years.push_back(y);
    for (int64_t edge : {int64_t{1} << 22, -(int64_t{1} << 22)})
        for (int64_t y = edge - 3; y <= edge + 3; ++y) years.push_back(y);
    int failures = 0;
    for (char cal : {'G', 'J'}) {
        for (int64_t y : years) {
            int64_t first = jdn_of({y, 1, 1}, cal) - 2299161;
            int64_t last = jdn_of({y, 12, 31}, cal) - 2299161;
            for (int64_t n = first; n <= last && failures < 10; ++n) {
                Ymd want = date_of_jdn(n + 2299161, cal);
                CalDate d{};
                d.day = static_cast<int16_t>(want.d);
                d.month = static_cast<int16_t>(want.m);
                d.year = static_cast<int32_t>(want.y);
                d.daynum = 12345;
                date_to_daynum(&d, cal);
                bool fits = n >= INT32_MIN && n <= INT32_MAX;
                if (d.valid != (fits ? 1 : 0) || d.daynum != (fits ? n : 12345)) {
                    ADD_FAILURE() << cal << " " << want.y << "-" << want.m << "-" << want.d
                                  << " gave " << d.daynum << " valid " << d.valid << ", want " << n;
                    ++failures;
                }
                if (!fits) continue;
                CalDate back{};
                back.daynum = static_cast<int32_t>(n);
                daynum_to_date(&back, cal);
                if (back.year != want.y || back.month != want.m || back.day != want.d) {
                    ADD_FAILURE() << cal << " day number " << n << " gave " << back.year << "-"
                                  << back.month << "-" << back.day;
                    ++failures;
                }
            }
        }
    }
    EXPECT_EQ(month_length(2), 28);
    EXPECT_EQ(failures, 0);
}

// jdn_to_date over the whole 32-bit range of Julian day numbers, including
// those whose day number lies below -2^31: sampled through the middle and
// every one at both ends, in both calendars, against the closed forms.
TEST(CalWideRange, EveryJdnGivesTheClosedFormsDate) {
    std::vector<int64_t> jdns;
    for (int64_t j = INT32_MIN; j <= INT32_MAX; j += 7919) jdns.push_back(j);
    for (int64_t k = 0; k < 2000; ++k) {
        jdns.push_back(int64_t{INT32_MIN} + k);
        jdns.push_back(int64_t{INT32_MAX} - k);
    }
    int failures = 0;
    for (char cal : {'G', 'J'}) {
        for (int64_t j : jdns) {
            if (failures >= 10) break;
            CalDate d{};
            d.daynum = 12345;
            jdn_to_date(static_cast<int32_t>(j), &d, cal);
            Ymd want = date_of_jdn(j, cal);
            int64_t n = j - 2299161;
            bool fits = n >= INT32_MIN;
            if (d.year != want.y || d.month != want.m || d.day != want.d ||
                d.valid != (fits ? 1 : 0) || d.daynum != (fits ? n : 12345)) {
                ADD_FAILURE() << cal << " JDN " << j << " gave " << d.year << "-" << d.month << "-"
                              << d.day << " valid " << d.valid << ", want " << want.y << "-"
                              << want.m << "-" << want.d;
                ++failures;
            }
        }
    }
    EXPECT_EQ(month_length(2), 28);
    EXPECT_EQ(failures, 0);
}

// The day before the first and after the last of every month is invalid,
// over the same span, by the independent month lengths.
TEST(CalEveryMonth, DaysOutsideTheMonthAreInvalid) {
    int failures = 0;
    for (char cal : {'G', 'J'}) {
        for (int64_t y = -20000; y <= 20000 && failures < 10; ++y) {
            for (int m = 1; m <= 12; ++m) {
                int next_m = m == 12 ? 1 : m + 1;
                int64_t len =
                    jdn_of({m == 12 ? y + 1 : y, next_m, 1}, cal) - jdn_of({y, m, 1}, cal);
                CalDate d{};
                d.month = static_cast<int16_t>(m);
                d.year = static_cast<int32_t>(y);
                d.day = static_cast<int16_t>(len);
                int at_end = date_is_valid(&d, cal);
                d.day = static_cast<int16_t>(len + 1);
                int past_end = date_is_valid(&d, cal);
                if (at_end != 1 || past_end != 0 || days_in_month(m, d.year, cal) != len) {
                    ADD_FAILURE() << cal << " " << y << "-" << m << " length " << len;
                    ++failures;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
