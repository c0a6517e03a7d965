// The Western date reader takes its order from its argument, not from the
// converter's settings: each case is read with the settings set to the
// other order, so a reader that looked at them would swap day and month.
#include <gtest/gtest.h>

#include "quenvar/app/date_entry.h"
#include "quenvar/engine/converter_settings.h"

namespace quenvar {
namespace {

struct Case {
    const char* text;
    char order;
    int32_t year;
    int16_t month, day;
};

TEST(WesternDateParse, NumbersTakenInTheOrderGiven) {
    const Case cases[] = {
        {"12/31/1990", 'A', 1990, 12, 31},  // month/day/year
        {"12/31/1990", 'E', 1990, 31, 12},  // day/month/year: read, not checked
        {"3/4/-999G", 'A', -999, 3, 4},     // stops at the calendar letter
        {"3/4/-999J", 'E', -999, 4, 3},
        {"1/2/3", 'X', 3, 2, 1},            // any order but 'A' is day first
        {"7/8", 'A', 0, 7, 8},              // the year not typed stays 0
    };
    char saved = converter_settings.date_order;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.order);
        converter_settings.date_order = c.order == 'A' ? 'E' : 'A';
        CalDate d;
        d.valid = 1;
        d.daynum = 77;
        western_date_parse(c.text, c.order, &d);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.valid, 0);  // a parse is not yet a date
        EXPECT_EQ(d.daynum, 0);
    }
    converter_settings.date_order = saved;
}

}  // namespace
}  // namespace quenvar
