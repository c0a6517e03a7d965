/*
 * Checks time formatting and validity. A table gives each time with its style fields and the exact
 * text expected, and every row is formatted into a new buffer. A second test covers the style's
 * starting values and the upper limits of the time fields.
 */
#include "toolkit/text/time_text.h"

#include <gtest/gtest.h>

namespace {

TimeRec at(int h, int m, int s, int f) {
    TimeRec t{};
    t.hour = static_cast<uint8_t>(h);
    t.minute = static_cast<uint8_t>(m);
    t.second = static_cast<uint8_t>(s);
    t.hundredths = static_cast<uint8_t>(f);
    return t;
}

// The first four numbers go to at, the next four and sep into the style.
struct Case {
    int h, m, s, f;
    int parts, clock24, zero_pad, ampm;
    char sep;
    const char* want;
};

TEST(TextTime, Styles) {
    // With parts 0 to 2 the text starts at the hour, 3 and 4 start at the minute and 5 at the
    // second. 9 acts like 5 and -3 like 0. In the 12-hour form 13 becomes 1 and 12 stays 12 with
    // pm, but hour 0 is written as 0 with am.
    const Case cases[] = {
        {13, 5, 9, 7, 0, 1, 0, 0, ':', "13:05"},
        {13, 5, 9, 7, 1, 1, 0, 0, ':', "13:05:09"},
        {13, 5, 9, 7, 2, 1, 0, 0, ':', "13:05:09.07"},
        {13, 5, 9, 7, 3, 1, 0, 0, ':', "05:09"},
        {13, 5, 9, 7, 4, 1, 0, 0, ':', "05:09.07"},
        {13, 5, 9, 7, 5, 1, 0, 0, ':', "09.07"},
        {13, 5, 9, 7, 9, 1, 0, 0, ':', "09.07"},
        {13, 5, 9, 7, -3, 1, 0, 0, ':', "13:05"},
        {13, 5, 9, 7, 0, 0, 0, 0, ':', "1:05 pm"},
        {13, 5, 9, 7, 1, 0, 1, 1, ':', "01:05:09 p.m."},
        {13, 5, 9, 7, 2, 0, 0, 2, ':', "1:05:09.07 PM"},
        {0, 30, 0, 0, 0, 0, 0, 0, ':', "0:30 am"},
        {12, 0, 0, 0, 0, 0, 0, 1, ':', "12:00 p.m."},
        {11, 59, 0, 0, 0, 0, 0, 2, ':', "11:59 AM"},
        {23, 59, 0, 0, 0, 0, 1, 0, ':', "11:59 pm"},
        {13, 5, 9, 7, 3, 0, 0, 0, ':', "05:09"},   // no hour, no am/pm
        {13, 5, 9, 7, 0, 0, 0, 3, ':', "1:05 "},   // unknown style: the blank alone
        {13, 5, 9, 7, 0, 1, 0, 0, '-', "13-05-"},  // only '.' and ':' are trimmed
        {13, 5, 9, 7, 0, 0, 0, 0, '-', "1-05- pm"},
        {13, 5, 9, 7, 5, 1, 0, 0, '-', "--09.07"},
        {24, 0, 0, 0, 0, 0, 0, 0, ':', "24:00 pm"},  // unchecked: not reduced, pm
        {255, 255, 255, 255, 2, 0, 1, 1, ':', "255:255:255.255 p.m."},
    };
    for (const Case& c : cases) {
        TimeRec t = at(c.h, c.m, c.s, c.f);
        TimeStyle f;
        time_style_init(&f);
        f.time_parts = static_cast<int16_t>(c.parts);
        f.clock24 = static_cast<int16_t>(c.clock24);
        f.hour_zero_pad = static_cast<int16_t>(c.zero_pad);
        f.ampm_style = static_cast<int16_t>(c.ampm);
        f.separator = c.sep;
        char out[time_text_size];
        EXPECT_STREQ(time_text(&t, &f, out), c.want)
            << c.h << ":" << c.m << " parts " << c.parts << " sep " << c.sep;
    }
}

TEST(TextTime, InitAndValidity) {
    TimeStyle f;
    // Junk is stored first, so the checks below pass only if time_style_init really sets the
    // fields.
    f.separator = 'x';
    f.time_parts = 7;
    time_style_init(&f);
    EXPECT_EQ(f.separator, ':');
    // The combined value is 0 only when all four fields are 0.
    EXPECT_EQ(f.time_parts | f.clock24 | f.hour_zero_pad | f.ampm_style, 0);
    TimeRec ok = at(23, 59, 59, 99);
    EXPECT_EQ(time_valid(&ok), 1);
    // Each entry puts one field just past its limit and leaves the others at 0, so each limit is
    // tested by itself.
    const TimeRec bad[] = {at(24, 0, 0, 0), at(0, 60, 0, 0), at(0, 0, 60, 0), at(0, 0, 0, 100)};
    for (const TimeRec& t : bad) EXPECT_EQ(time_valid(&t), 0);
}

}  // namespace
