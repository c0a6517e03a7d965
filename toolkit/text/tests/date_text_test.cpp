/*
 * Checks date formatting by comparing whole output strings. Most tests build a date with make and
 * a style with apply, format into a buffer on the stack and compare the returned pointer's text.
 * The cases cover combinations of style fields, unusual years, dates the calendar does not have
 * and the size of the buffer. The last test calls the name and suffix lookups directly.
 */
#include "toolkit/text/date_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

CalDate make(int day, int month, int32_t year) {
    // The casts let callers pass plain ints, and nothing is checked, so impossible days and months
    // can be built on purpose.
    CalDate d{};
    d.day = static_cast<int16_t>(day);
    d.month = static_cast<int16_t>(month);
    d.year = year;
    return d;
}

struct StyleCase {
    const char* fields;  // the fields set, by initial: z two-digit ... (see apply)
    const char* want;
};

// z zero_pad, 2 two_digit_year, N month_as_name, A month_as_abbr,
// o day_ordinal, F weekday_full, W weekday_abbr, c year_commas,
// , comma_after_day, 1/2 order, then a separator character after '='.
DateStyle apply(const char* fields) {
    // f starts without values, and the letters only switch fields on, so date_style_init has to
    // run before the loop.
    DateStyle f;
    date_style_init(&f);
    // Letters may come in any order, and one that is not listed is ignored. If both 'd' and 'y'
    // appear, the later one decides the order.
    for (const char* p = fields; *p; ++p) {
        switch (*p) {
            case 'z':
                f.zero_pad = 1;
                break;
            case '2':
                f.two_digit_year = 1;
                break;
            case 'N':
                f.month_as_name = 1;
                break;
            case 'A':
                f.month_as_abbr = 1;
                break;
            case 'o':
                f.day_ordinal = 1;
                break;
            case 'F':
                f.weekday_full = 1;
                break;
            case 'W':
                f.weekday_abbr = 1;
                break;
            case 'c':
                f.year_commas = 1;
                break;
            case ',':
                f.comma_after_day = 1;
                break;
            case 'd':
                f.order = 1;
                break;
            case 'y':
                f.order = 2;
                break;
            case '=':
                // Takes the character after '=' as the separator and moves p onto it, so "=-" is
                // consumed whole and '-' is not read as a field. A character must follow the '='.
                f.separator = *++p;
                break;
        }
    }
    return f;
}

TEST(TextDate, StylesOfJanuary5th1991) {
    // Several cases show which field wins. "NA" expects the short month and "FW" the full weekday.
    // "o" changes nothing while the month is a number, and "N," reads the same as "N" because that
    // order already has the comma. "Wd=." combines weekday, day-first order and a dot into "Sat
    // 5.1.1991".
    const StyleCase cases[] = {
        {"", "1/5/1991"},         {"z", "01/05/1991"},
        {"2", "1/5/91"},          {"N", "January 5, 1991"},
        {"Ao", "Jan 5th, 1991"},  {"Nz2", "January 05, 91"},
        {"Wd=.", "Sat 5.1.1991"}, {"FNd,", "Saturday, 5 January, 1991"},
        {"y=-", "1991-1-5"},      {"Nd", "5 January 1991"},
        {"Ny", "1991 January 5"}, {"Nyo", "1991 January 5th"},
        {"NA", "Jan 5, 1991"},    {"FW", "Saturday, 1/5/1991"},
        {"o", "1/5/1991"},        {"Nzo", "January 05, 1991"},
        {"zd=-", "05-01-1991"},   {"N,", "January 5, 1991"},
    };
    for (const StyleCase& c : cases) {
        CalDate d = make(5, 1, 1991);
        DateStyle f = apply(c.fields);
        char out[date_text_size];
        EXPECT_STREQ(date_text_g(&d, &f, out), c.want) << c.fields;
    }
}

TEST(TextDate, Years) {
    struct Case {
        int32_t year;
        const char* fields;
        const char* want;
    };
    // Two-digit years are expected for 1901 and 1999, while 1900 and 2000 stay whole. Commas begin
    // at a magnitude of 10,000, so 9999 and -9999 stay plain. Zero padding counts the sign: -5
    // becomes "-005", four characters in all.
    const Case cases[] = {
        {1900, "2", "1/5/1900"},
        {1999, "2", "1/5/99"},
        {1901, "2", "1/5/01"},
        {2000, "2", "1/5/2000"},
        {10000, "c", "1/5/10,000"},
        {9999, "c", "1/5/9999"},
        {-10000, "c", "1/5/-10,000"},
        {-9999, "c", "1/5/-9999"},
        {10000, "", "1/5/10000"},
        {-5, "z", "01/05/-005"},
        {5, "z", "01/05/0005"},
        {1950, "2z", "01/05/50"},
        {INT32_MIN, "c", "1/5/-2,147,483,648"},
    };
    for (const Case& c : cases) {
        CalDate d = make(5, 1, c.year);
        DateStyle f = apply(c.fields);
        char out[date_text_size];
        EXPECT_STREQ(date_text_g(&d, &f, out), c.want) << c.year << " " << c.fields;
    }
}

TEST(TextDate, WeekdayOfAnInvalidDateAndTheCalendarLetter) {
    // February 1991 has 28 days, so asking for the weekday must give "[Invalid]" in its place,
    // while the date itself is still written as given.
    CalDate bad = make(30, 2, 1991);
    DateStyle f = apply("W");
    char out[date_text_size];
    EXPECT_STREQ(date_text_g(&bad, &f, out), "[Invalid] 2/30/1991");
    EXPECT_EQ(bad.valid, 0);
    // 29 February 1900 exists only in the Julian calendar: a Tuesday there.
    CalDate leap = make(29, 2, 1900);
    // The same date is formatted under both calendars. The valid field has to become 1 under 'J',
    // which shows that formatting writes the result of its check back into the date.
    f = apply("F");
    EXPECT_STREQ(date_text(&leap, &f, out, 'J'), "Tuesday, 2/29/1900");
    EXPECT_EQ(leap.valid, 1);
    EXPECT_STREQ(date_text(&leap, &f, out, 'G'), "[Invalid] 2/29/1900");
    // Without a weekday nothing is checked.
    f = apply("N");
    // Month 14 is expected to print as "Error" although month_name(14) returns null.
    CalDate odd = make(40, 14, 1991);
    EXPECT_STREQ(date_text_g(&odd, &f, out), "Error 40, 1991");
}

TEST(TextDate, LongestTextFitsTheBuffer) {
    // Each part is chosen for length: a six-character day with its suffix, the longest month name
    // and the longest year with commas. "[Invalid]" is as long as "Wednesday". The text comes to
    // 44 characters plus the terminator.
    CalDate d = make(-32768, 9, INT32_MIN);
    DateStyle f = apply("FNdo,c");
    // Eight spare characters behind the nominal size are filled with '#', so a write past
    // date_text_size shows up instead of going unnoticed.
    char out[date_text_size + 8];
    std::string(sizeof out, '#').copy(out, sizeof out);
    date_text(&d, &f, out, 'G');
    EXPECT_STREQ(out, "[Invalid] -32768th September, -2,147,483,648");
    EXPECT_EQ(out[date_text_size], '#');
}

TEST(TextDate, NamesAndSuffixes) {
    // The "Error" entries count as valid indexes; only numbers outside the table give null.
    EXPECT_STREQ(day_name(0), "Sunday");
    EXPECT_STREQ(day_name(6), "Saturday");
    EXPECT_STREQ(day_name(7), "Error");
    EXPECT_EQ(day_name(8), nullptr);
    EXPECT_EQ(day_name(-1), nullptr);
    EXPECT_STREQ(month_name(0), "Error");
    EXPECT_STREQ(month_name(9), "September");
    EXPECT_STREQ(month_name(13), "Error");
    EXPECT_EQ(month_name(14), nullptr);
    EXPECT_EQ(month_name(-1), nullptr);
    const std::pair<int16_t, const char*> cases[] = {
        {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {11, "th"},  {12, "th"},
        {13, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"}, {101, "st"}, {111, "th"},
        {112, "th"}, {113, "th"}, {121, "st"}, {0, "th"},  {-1, "th"}};  // -1 is 65535
    for (const auto& [n, want] : cases) EXPECT_STREQ(ordinal_suffix(n), want) << n;
}

}  // namespace
