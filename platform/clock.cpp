/*
 * Checks dates and times against DOS's limits and converts between Gregorian dates and day
 * numbers, from which the weekday follows. Both conversions work in 400-year eras of 146097 days
 * and in years starting in March, which puts the leap day last.
 */
#include "platform/clock.h"

namespace pc {

static bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool dos_date_ok(int year, int month, int day) {
    static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
    // The month was checked first, as it indexes the table.
    int n = len[month - 1] + (month == 2 && leap(year) ? 1 : 0);
    return day <= n;
}

bool dos_time_ok(int hour, int minute, int second, int hundredths) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           hundredths >= 0 && hundredths < 100;
}

// Days since 1970-01-01 of a proleptic Gregorian date (era arithmetic).
long long civil_days(int year, int month, int day) {
    long long y = year - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted to round down: -1 falls in
    // era -1 as year 399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;                                   // [0, 399]
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    // 1970-01-01 has era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civil_from_days(long long z, int* year, int* month, int* day) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // Takes out the leap days before dividing; for the era's last day, 146096, this gives 145999 /
    // 365 = 399, not 400.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp + (mp < 10 ? 3 : -9);
    *year = static_cast<int>(y + (m <= 2 ? 1 : 0));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

int civil_weekday(int year, int month, int day) {
    long long w = (civil_days(year, month, day) + 4) % 7;  // 1970-01-01 was a Thursday
    return static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace pc
