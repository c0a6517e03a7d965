/*
 * Checks the day count and long count conversions against each other, the validity rule and the
 * text form. Hand-worked cases fix the expected places, and a sweep over the era's days then shows
 * that splitting a day count and summing it again gives the same number. Validity is judged apart
 * from conversion: an invalid long count still has to convert back exactly.
 */
#include "quenvar/engine/long_count.h"

#include <gtest/gtest.h>

#include <string>

#include "quenvar/text/long_count_text.h"

namespace quenvar {
namespace {

std::string text_of(const LongCount& lc, bool padded = false) {
    char buf[64];
    long_count_format(lc, padded, buf, sizeof buf);
    return buf;
}

TEST(QuenvarLongCount, DayCountsToFivePlaces) {
    struct Case {
        int32_t mdc;
        const char* text;
        int valid;
    };
    // Each place takes what the larger ones leave: 1366560 is 9 * 144000 + 9 * 7200 + 16 * 360.
    // Negative counts truncate toward zero, so -20 is uinal -1 and kin 0, with no borrowing.
    const Case cases[] = {
        {0, "0.0.0.0.0", 1},
        {1366560, "9.9.16.0.0", 1},
        {1872000, "13.0.0.0.0", 1},
        {1872001, "13.0.0.0.1", 1},
        {1872000 + 7 * 144000, "20.0.0.0.0", 0},  // 20 baktuns are not carried further
        {-1, "0.0.0.0.-1", 0},
        {-20, "0.0.0.-1.0", 0},
        {-144001, "-1.0.0.0.-1", 0},
    };
    for (const Case& c : cases) {
        LongCount lc;
        mdc_to_long_count(c.mdc, &lc);
        EXPECT_EQ(text_of(lc), c.text) << c.mdc;
        EXPECT_EQ(long_count_is_valid(lc), c.valid) << c.mdc;
        EXPECT_EQ(long_count_to_mdc(lc), c.mdc) << c.mdc;
    }
}

TEST(QuenvarLongCount, ValidityOfEachPlace) {
    struct Case {
        LongCount lc;
        int valid;
    };
    // The first row holds the top of every place at once: 13 for the baktun, 17 for the uinal, 19
    // for the others.
    const Case cases[] = {
        {{13, 19, 19, 17, 19}, 1}, {{0, 0, 0, 18, 0}, 0}, {{14, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 20}, 0},     {{0, 0, 20, 0, 0}, 0}, {{0, 20, 0, 0, 0}, 0},
        {{0, 0, 0, 0, -1}, 0},     {{-1, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(long_count_is_valid(c.lc), c.valid) << text_of(c.lc);
}

TEST(QuenvarLongCount, PaddedFormAndWideTypedPlaces) {
    EXPECT_EQ(text_of({9, 9, 16, 0, 0}, true), "09.09.16.00.00");
    // Places typed far out of range must not overflow the sum.
    LongCount huge{32767, 32767, 32767, 32767, 32767};
    int64_t wide = 32767LL * (144000 + 7200 + 360 + 20 + 1);
    // The true sum, 4966854627, is past 32 bits; the cast leaves 671887331.
    EXPECT_EQ(long_count_to_mdc(huge), static_cast<int32_t>(wide));
}

TEST(QuenvarLongCount, EveryDayOfTheEraRoundTrips) {
    for (int32_t n = era_first_day; n <= era_last_day + 1; ++n) {
        LongCount lc;
        mdc_to_long_count(n, &lc);
        ASSERT_EQ(long_count_to_mdc(lc), n);
        // The bound is 13.19.19.17.19, day 2015999; the next day would be 14.0.0.0.0.
        ASSERT_EQ(long_count_is_valid(lc), n <= 13 * 144000 + 19 * 7200 + 19 * 360 + 17 * 20 + 19);
    }
}

}  // namespace
}  // namespace quenvar
