/*
 * Runs one table of strings through the three readers and the range check, so each text is tested
 * at full width, held to 16 and 32 bits, and against three ranges.
 */
#include "toolkit/text/decimal_read.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TextDecimalRead, StandardFormAndRangeHeld) {
    struct Case {
        const char* in;
        int64_t v;
        int16_t v16;
        int32_t v32;
    };
    // The values sit on and just beyond each limit: 32767 fits 16 bits, while 32768 is held at
    // INT16_MAX.
    const Case cases[] = {
        {"12", 12, 12, 12},
        {"  \t-7x", -7, -7, -7},
        {"+5", 5, 5, 5},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"-", 0, 0, 0},
        {"1 2", 1, 1, 1},
        {"0012", 12, 12, 12},
        {"32767", 32767, INT16_MAX, 32767},
        {"32768", 32768, INT16_MAX, 32768},
        {"-32768", -32768, INT16_MIN, -32768},
        {"-32769", -32769, INT16_MIN, -32769},
        {"255", 255, 255, 255},
        {"256", 256, 256, 256},
        {"-1", -1, -1, -1},
        {"2147483647", 2147483647, INT16_MAX, INT32_MAX},
        {"-2147483648", -2147483648LL, INT16_MIN, INT32_MIN},
        {"65537", 65537, INT16_MAX, 65537},
        {"-40000", -40000, INT16_MIN, -40000},
        {"2147483648", 2147483648LL, INT16_MAX, INT32_MAX},
        {"-2147483649", -2147483649LL, INT16_MIN, INT32_MIN},
        {"99999999999999999999999", int64_t{1} << 62, INT16_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimal_read(c.in), c.v) << c.in;
        EXPECT_EQ(decimal_read16(c.in), c.v16) << c.in;
        EXPECT_EQ(decimal_read32(c.in), c.v32) << c.in;
        // A number fits exactly when holding it changed nothing. For "32768" the held 32767
        // differs from the full value, so false is expected.
        EXPECT_EQ(decimal_fits(c.in, INT16_MIN, INT16_MAX), c.v16 == c.v) << c.in;
        EXPECT_EQ(decimal_fits(c.in, INT32_MIN, INT32_MAX), c.v32 == c.v) << c.in;
        // 255 and 256, with 0 and -1, test both ends of a one-byte range.
        EXPECT_EQ(decimal_fits(c.in, 0, 255), c.v >= 0 && c.v <= 255) << c.in;
    }
}

}  // namespace
