/*
 * Checks the number formatters, current and older, against literal text. Most cases write into a
 * buffer already holding other text, so leftovers would appear in the comparison. The values lie
 * around the points where a comma is added, where plain digits stop and where the 32-bit range
 * ends.
 */
#include "toolkit/text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "toolkit/text/older/number_text.h"

namespace {

// A buffer holding junk, so a formatter that appends instead of emptying
// first shows it.
struct Buf {
    char b[32];
    Buf() {
        // copy writes no terminator and stops after the literal's 14 characters, so the next line
        // has to end the string.
        std::string("junk-junk-junk").copy(b, 15);
        b[14] = 0;
    }
};

TEST(TextNumber, UnsignedWithCommas) {
    // 1001 and 1002003 check that inner groups keep their zeros; without padding 1001 would read
    // "1,1".
    const std::pair<uint32_t, const char*> cases[] = {{0, "0"},
                                                      {7, "7"},
                                                      {999, "999"},
                                                      {1000, "1,000"},
                                                      {1001, "1,001"},
                                                      {10000, "10,000"},
                                                      {999999, "999,999"},
                                                      {1000000, "1,000,000"},
                                                      {1002003, "1,002,003"},
                                                      {4294967295u, "4,294,967,295"}};
    for (const auto& [v, want] : cases) {
        Buf buf;
        EXPECT_STREQ(ulong_text_commas(v, buf.b), want);
        // This call reuses the buffer, so it also has to replace the text left by the first one.
        EXPECT_STREQ(older::ulong_text_commas(v, buf.b, 0), want);
    }
}

TEST(TextNumber, SignedWithCommasIncludingTheMostNegative) {
    // The sign must not count towards a group: -999 has no comma. The magnitude of INT32_MIN,
    // 2147483648, does not fit an int32_t, which makes it the hardest case.
    const std::pair<int32_t, const char*> cases[] = {{0, "0"},
                                                     {-1, "-1"},
                                                     {-999, "-999"},
                                                     {-1000, "-1,000"},
                                                     {2299161, "2,299,161"},
                                                     {INT32_MAX, "2,147,483,647"},
                                                     {INT32_MIN, "-2,147,483,648"}};
    for (const auto& [v, want] : cases) {
        Buf buf;
        EXPECT_STREQ(long_text_commas(v, buf.b), want);
    }
}

TEST(TextNumber, PlainDigitsUpTo9999) {
    // The limit applies to the magnitude, so -9999 stays plain and -10000 gets its comma.
    const std::pair<int32_t, const char*> cases[] = {
        {9999, "9999"},      {10000, "10,000"}, {-9999, "-9999"},
        {-10000, "-10,000"}, {0, "0"},          {INT32_MIN, "-2,147,483,648"}};
    for (const auto& [v, want] : cases) {
        Buf buf;
        EXPECT_STREQ(long_text(v, buf.b), want);
        EXPECT_STREQ(older::long_text_commas(v, buf.b, 1), want);
    }
    Buf buf;
    EXPECT_STREQ(ulong_text(9999, buf.b), "9999");
    EXPECT_STREQ(ulong_text(10000, buf.b), "10,000");
    // The same value with the third argument 1 and then 0 shows that this argument alone decides
    // on the comma below 10,000.
    EXPECT_STREQ(older::ulong_text_commas(1234, buf.b, 1), "1234");
    EXPECT_STREQ(older::ulong_text_commas(1234, buf.b, 0), "1,234");
    EXPECT_STREQ(older::long_text_commas(-1234, buf.b, 0), "-1,234");
}

TEST(TextNumber, AppendsAtAGivenEnd) {
    char line[40] = "JDN ";
    // line + 4 is the terminator of "JDN ", so the number continues the string and the text before
    // it stays.
    long_text_commas(584283, line + 4);
    EXPECT_STREQ(line, "JDN 584,283");
}

}  // namespace
