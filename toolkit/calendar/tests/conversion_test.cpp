/*
 * Checks conversions, weekday and interval queries, leap rules and floor division against fixed
 * values, then probes the edges of the 32-bit range. A parameterized table sends each date to a
 * JDN and back; the other tests build records with make and watch daynum and valid, which the
 * conversions write into the record. Several tests also read month_length(2), because a conversion
 * may change the shared February entry and has to leave it at 28.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/older/calendar.h"

namespace {

// Value-initialization leaves daynum and valid at 0, so a nonzero value seen later was written by
// the code under test or by the test itself.
CalDate make(int day, int month, int32_t year) {
    CalDate d{};
    d.day = static_cast<int16_t>(day);
    d.month = static_cast<int16_t>(month);
    d.year = year;
    return d;
}

// Years run through 0, so Julian year -4712 is 4713 B.C., whose 1 January is JDN 0.
struct DateCase {
    int day, month;
    int32_t year;
    char cal;
    int32_t jdn;  // jdn_invalid for an invalid date
    int weekday;  // -1 for an invalid date
};

// GoogleTest finds this by argument-dependent lookup to print a parameter, so it must stay in the
// namespace of DateCase.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.year << "-" << c.month << "-" << c.day << c.cal;
}

class CalDateCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(CalDateCases, GiveTheirJdnAndWeekdayAndComeBack) {
    const DateCase& c = GetParam();
    CalDate d = make(c.day, c.month, c.year);
    EXPECT_EQ(date_to_jdn(&d, c.cal), c.jdn);
    EXPECT_EQ(date_weekday(&d, c.cal), c.weekday);
    EXPECT_EQ(date_is_valid(&d, c.cal), c.jdn != jdn_invalid ? 1 : 0);
    EXPECT_EQ(month_length(2), 28) << "February left changed";
    // An invalid date has no day to convert back, and its daynum was never filled in.
    if (c.jdn == jdn_invalid) return;
    // d still carries the daynum stored by the calls above. Day 0 is JDN 2299161, so 1 January
    // 2000 gives 2451545 - 2299161 = 152384.
    EXPECT_EQ(d.daynum, c.jdn - 2299161);
    CalDate back{};
    jdn_to_date(c.jdn, &back, c.cal);
    EXPECT_EQ(back.day, c.day);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.valid, 1);
    EXPECT_EQ(month_length(2), 28);
}

// Neither calendar has a cutover gap: 5 October 1582 is valid in Gregorian too, ten days before
// the 15th. Several rows name one day in both calendars, such as the two with JDN 2299161, and the
// last two repeat that pair with lower-case letters.
INSTANTIATE_TEST_SUITE_P(
    Calendar, CalDateCases,
    ::testing::Values(
        DateCase{15, 10, 1582, 'G', 2299161, 5}, DateCase{5, 10, 1582, 'J', 2299161, 5},
        DateCase{14, 10, 1582, 'G', 2299160, 4}, DateCase{5, 10, 1582, 'G', 2299151, 2},
        DateCase{1, 1, 2000, 'G', 2451545, 6}, DateCase{19, 12, 1999, 'J', 2451545, 6},
        DateCase{1, 1, 1, 'G', 1721426, 1}, DateCase{1, 1, 1, 'J', 1721424, 6},
        DateCase{31, 12, 0, 'G', 1721425, 0}, DateCase{1, 1, -4712, 'J', 0, 1},
        DateCase{24, 11, -4713, 'G', 0, 1}, DateCase{29, 2, 2000, 'G', 2451604, 2},
        DateCase{29, 2, 1900, 'G', jdn_invalid, -1}, DateCase{29, 2, 1900, 'J', 2415092, 2},
        DateCase{29, 2, 0, 'G', 1721119, 2}, DateCase{29, 2, -1, 'G', jdn_invalid, -1},
        DateCase{29, 2, -4, 'G', 1719658, 4}, DateCase{29, 2, -100, 'G', jdn_invalid, -1},
        DateCase{29, 2, -100, 'J', 1684592, 1}, DateCase{31, 12, 1600, 'G', 2305813, 0},
        DateCase{1, 1, 1601, 'G', 2305814, 1}, DateCase{31, 12, 1900, 'G', 2415385, 1},
        DateCase{1, 3, 1900, 'G', 2415080, 4}, DateCase{0, 1, 2000, 'G', jdn_invalid, -1},
        DateCase{32, 1, 2000, 'G', jdn_invalid, -1}, DateCase{1, 0, 2000, 'G', jdn_invalid, -1},
        DateCase{1, 13, 2000, 'G', jdn_invalid, -1}, DateCase{31, 4, 2000, 'G', jdn_invalid, -1},
        DateCase{15, 10, 1582, 'g', 2299161, 5}, DateCase{5, 10, 1582, 'j', 2299161, 5}));

TEST(CalDayNumber, ZeroIsOctober15And31DecemberOfYear0IsMinus577736) {
    CalDate d = make(31, 12, 0);
    date_to_daynum(&d, 'G');
    EXPECT_EQ(d.daynum, -577736);
    d.daynum = 0;
    daynum_to_date(&d, 'G');
    // Day and month are packed into one number: 15 * 10000 + 10 * 100 = 151000.
    EXPECT_EQ(d.day * 10000 + d.month * 100, 151000);
    EXPECT_EQ(d.year, 1582);
}

TEST(CalDayNumber, InvalidDateLeavesDaynumAndClearsValid) {
    CalDate d = make(30, 2, 2001);
    // Stale values are planted so the test can tell a cleared valid from one that was 0 all along,
    // and an untouched daynum from a reset one.
    d.daynum = 12345;
    d.valid = 1;
    date_to_daynum(&d, 'G');
    EXPECT_EQ(d.valid, 0);
    EXPECT_EQ(d.daynum, 12345);
    EXPECT_EQ(month_length(2), 28);
}

TEST(CalDayNumber, ShorthandsPassGregorian) {
    // 1900 tells the calendars apart: 29 February exists there in Julian but not in Gregorian, so
    // a shorthand passing the wrong letter would fail here.
    CalDate d = make(29, 2, 1900);
    EXPECT_EQ(date_is_valid_g(&d), 0);
    EXPECT_EQ(is_leap_year_g(1900), 0);
    EXPECT_EQ(days_in_year_g(2000), 366);
    EXPECT_EQ(days_in_month_g(2, 1900), 28);
    d = make(1, 1, 2000);
    EXPECT_EQ(date_to_jdn_g(&d), 2451545);
    EXPECT_EQ(date_weekday_g(&d), 6);
    EXPECT_EQ(date_is_workday_g(&d), 0);
    CalDate e{};
    jdn_to_date_g(2451545, &e);
    EXPECT_EQ(e.year * 10000 + e.month * 100 + e.day, 20000101);
    EXPECT_EQ(older::date_to_jdn(&d, 'G'), 2451545);
    // A letter other than J, in either case, counts as Gregorian.
    EXPECT_EQ(date_to_jdn(&d, 'X'), 2451545);
    EXPECT_EQ(is_leap_year(1900, '?'), 0);
}

struct LeapCase {
    int32_t year;
    int gregorian, julian;
};

TEST(CalLeapYear, FollowsEachCalendarsRuleForNegativeYearsToo) {
    // Negative years exercise the bit masks in leap_day: -100 & 15 is 12, so it is no Gregorian
    // leap year, while -100 & 3 is 0, which makes it a Julian one. -400 & 15 is 0, so it is leap
    // in both.
    const LeapCase cases[] = {{0, 1, 1},    {4, 1, 1},    {-4, 1, 1},   {1900, 0, 1},
                              {-100, 0, 1}, {2000, 1, 1}, {-400, 1, 1}, {1999, 0, 0},
                              {-1, 0, 0},   {-3, 0, 0},   {2100, 0, 1}, {-2000, 1, 1}};
    for (const LeapCase& c : cases) {
        EXPECT_EQ(is_leap_year(c.year, 'G'), c.gregorian) << c.year;
        EXPECT_EQ(is_leap_year(c.year, 'J'), c.julian) << c.year;
        EXPECT_EQ(is_leap_year(c.year, 'j'), c.julian) << c.year;
        EXPECT_EQ(days_in_year(c.year, 'G'), 365 + c.gregorian) << c.year;
    }
}

TEST(CalMonthLength, TableAndCalendarAwareLengths) {
    EXPECT_EQ(days_in_month(2, 1900, 'J'), 29);
    EXPECT_EQ(days_in_month(2, 1900, 'G'), 28);
    EXPECT_EQ(days_in_month(2, 2000, 'G'), 29);
    EXPECT_EQ(days_in_month(4, 2000, 'G'), 30);
    // A month outside 1..12 gives -1 here but 0 from month_length, so callers cannot test both
    // results the same way.
    EXPECT_EQ(days_in_month(13, 2000, 'G'), -1);
    EXPECT_EQ(days_in_month(0, 2000, 'G'), -1);
    EXPECT_EQ(month_length(13), 0);
    EXPECT_EQ(month_length(0), 0);
    EXPECT_EQ(month_length(-1), 0);
    EXPECT_EQ(month_length(2), 28);
    EXPECT_EQ(month_length(12), 31);
}

TEST(CalComparison, DaysBetweenCountsBothEndsInEitherOrder) {
    CalDate a = make(1, 1, 2000);
    CalDate b = make(31, 12, 2000);
    // The two dates are 365 days apart in this leap year, and counting both ends makes 366.
    EXPECT_EQ(days_between(&a, &b, 'G'), 366);
    EXPECT_EQ(days_between(&b, &a, 'G'), 366);
    // One record may serve as both arguments: it is converted twice to the same day number, and
    // the count is 1.
    EXPECT_EQ(days_between(&a, &a, 'G'), 1);
    CalDate c = make(2, 1, 2000);
    EXPECT_EQ(days_between(&a, &c, 'G'), 2);
    EXPECT_EQ(days_between(&c, &a, 'G'), 2);
    CalDate bad = make(30, 2, 2000);
    EXPECT_EQ(days_between(&a, &bad, 'G'), -1);
    EXPECT_EQ(days_between(&bad, &a, 'G'), -1);
    EXPECT_EQ(days_between_g(&a, &b), 366);
}

TEST(CalComparison, DateBeforeNeedsBothValidAndStrictlyEarlier) {
    CalDate a = make(31, 12, 1999);
    CalDate b = make(1, 1, 2000);
    CalDate bad = make(0, 1, 2000);
    EXPECT_EQ(date_before(&a, &b, 'G'), 1);
    EXPECT_EQ(date_before(&b, &a, 'G'), 0);
    EXPECT_EQ(date_before(&a, &a, 'G'), 0);
    EXPECT_EQ(date_before(&a, &bad, 'G'), 0);
    EXPECT_EQ(date_before(&bad, &b, 'G'), 0);
}

TEST(CalComparison, StopsAtTheFirstInvalidRecord) {
    CalDate bad = make(0, 1, 2000);
    CalDate b = make(1, 1, 2000);
    // Neither value could come from converting this date, so both survive only if the second
    // record is left alone.
    b.daynum = 777;
    b.valid = 9;
    EXPECT_EQ(days_between(&bad, &b, 'G'), -1);
    EXPECT_EQ(b.valid, 9);  // not recomputed
    EXPECT_EQ(b.daynum, 777);
}

TEST(CalWeekday, NegativeDayNumbersAndWorkdays) {
    const int32_t daynums[] = {0, 1, 2, -1, -2, -5, -6, -7, -8, 7, INT32_MIN, INT32_MAX};
    for (int32_t n : daynums) {
        // Widening first keeps n + 5 from overflowing at INT32_MAX, and the second + 7 lifts a
        // negative remainder: for -6, -1 + 7 gives 6, Saturday.
        int64_t expect = ((static_cast<int64_t>(n) + 5) % 7 + 7) % 7;
        EXPECT_EQ(daynum_weekday(n), expect) << n;
    }
    CalDate fri = make(15, 10, 1582);
    CalDate sat = make(16, 10, 1582);
    CalDate sun = make(17, 10, 1582);
    CalDate mon = make(18, 10, 1582);
    CalDate bad = make(32, 10, 1582);
    EXPECT_EQ(date_is_workday(&fri, 'G'), 1);
    EXPECT_EQ(date_is_workday(&sat, 'G'), 0);
    EXPECT_EQ(date_is_workday(&sun, 'G'), 0);
    EXPECT_EQ(date_is_workday(&mon, 'G'), 1);
    // An invalid date has weekday -1, which falls outside 1..5 and so counts as no workday.
    EXPECT_EQ(date_is_workday(&bad, 'G'), 0);
}

TEST(CalFloorDiv, RoundsTowardMinusInfinity) {
    struct Case {
        int32_t a, b, q;
    };
    // Exact negative quotients must not be lowered: -400 / 400 stays -1, while -401 / 400
    // truncates to -1 with a remainder and becomes -2.
    const Case cases[] = {{7, 2, 3},
                          {-7, 2, -4},
                          {-8, 2, -4},
                          {0, 5, 0},
                          {-1, 400, -1},
                          {-400, 400, -1},
                          {-401, 400, -2},
                          {INT32_MIN, 1, INT32_MIN},
                          {INT32_MIN, 3, -715827883},
                          {INT32_MAX, 7, 306783378}};
    for (const Case& c : cases) EXPECT_EQ(floor_div(c.a, c.b), c.q) << c.a << "/" << c.b;
    EXPECT_EQ(floor_div(5, 0), 0);
}

// Day numbers are 32-bit: dates whose day number 32 bits cannot hold are
// refused, never wrapped; every 32-bit day number gives its exact date.
TEST(CalRange, DatesBeyondThirtyTwoBitDayNumbersAreInvalid) {
    CalDate d{};
    d.daynum = INT32_MAX;
    daynum_to_date(&d, 'G');
    // Only the date is copied into a fresh record, so the day number checked below has to be
    // computed from it.
    CalDate last = make(d.day, d.month, d.year);
    date_to_daynum(&last, 'G');
    EXPECT_EQ(last.valid, 1);
    EXPECT_EQ(last.daynum, INT32_MAX);
    // The day after it is out of range.
    CalDate next = make(1, 1, d.year + 1);
    date_to_daynum(&next, 'G');
    EXPECT_EQ(next.valid, 0);
    CalDate huge = make(1, 1, INT32_MAX);
    EXPECT_EQ(date_is_valid(&huge, 'J'), 0);
    EXPECT_EQ(date_to_jdn(&huge, 'J'), jdn_invalid);
    CalDate tiny = make(1, 1, INT32_MIN);
    EXPECT_EQ(date_is_valid(&tiny, 'G'), 0);
    EXPECT_EQ(month_length(2), 28);

    d.daynum = INT32_MIN;
    daynum_to_date(&d, 'J');
    CalDate first = make(d.day, d.month, d.year);
    date_to_daynum(&first, 'J');
    EXPECT_EQ(first.valid, 1);
    EXPECT_EQ(first.daynum, INT32_MIN);
}

TEST(CalRange, JdnWhoseDayNumberUnderflowsGivesTheDateButNotValid) {
    CalDate d{};
    // The day number would be INT32_MIN - 2299161, which does not fit, so this marker must survive
    // although the date fields are filled in.
    d.daynum = 42;
    jdn_to_date(INT32_MIN, &d, 'G');
    EXPECT_EQ(d.valid, 0);
    EXPECT_EQ(d.daynum, 42);
    // The date is still the right one: 2299161 days before it is the date of
    // day number INT32_MIN, one day after that of INT32_MIN + 1.
    CalDate e{};
    jdn_to_date(INT32_MIN + 2299161, &e, 'G');
    EXPECT_EQ(e.valid, 1);
    EXPECT_EQ(e.daynum, INT32_MIN);
    EXPECT_LT(d.year, e.year);
    // 2299161 days at 365.2425 a year are about 6295 years, hence the bounds of 6000 and 6400.
    EXPECT_GT(e.year - d.year, 6000);
    EXPECT_LT(e.year - d.year, 6400);
}

TEST(CalRange, JdnAtTheTopOfThe32BitRangeIsNotPassedOffAsValid) {
    CalDate d{};
    d.daynum = INT32_MAX - 2299161;
    daynum_to_date(&d, 'G');
    // Its JDN would be 2147483647, which reads as the invalid sentinel.
    EXPECT_EQ(date_to_jdn(&d, 'G'), jdn_invalid);
    // One day less gives JDN 2147483646, the largest that can be told apart from the sentinel.
    d.daynum = INT32_MAX - 2299162;
    daynum_to_date(&d, 'G');
    EXPECT_EQ(date_to_jdn(&d, 'G'), INT32_MAX - 1);
}

}  // namespace
