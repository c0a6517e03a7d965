/*
 * Checks the comma formatting from both ends: the terminated 32-bit functions against fixed texts,
 * and the 64-bit writer beneath them against fixed texts and a separate reference. The functions
 * in older run beside the current ones where both should give the same text. The sweep also holds
 * commas_length and short_digits to what is really written, in buffers of exactly the promised
 * size.
 */
#include "toolkit/text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/text/older/number_text.h"

namespace {

// A buffer holding junk, so a formatter that appends instead of emptying
// first shows it.
struct Buf {
    char b[32];
    Buf() {
        // std::string::copy adds no terminator, so the zero after the 14 junk characters is set by
        // hand.
        std::string("junk-junk-junk").copy(b, 15);
        b[14] = 0;
    }
};

TEST(TextNumber, UnsignedWithCommas) {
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
        // With 0 as the third argument the older form puts commas in from 1,000 on, as the current
        // one does.
        EXPECT_STREQ(older::ulong_text_commas(v, buf.b, 0), want);
    }
}

TEST(TextNumber, SignedWithCommasIncludingTheMostNegative) {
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
    const std::pair<int32_t, const char*> cases[] = {
        {9999, "9999"},      {10000, "10,000"}, {-9999, "-9999"},
        {-10000, "-10,000"}, {0, "0"},          {INT32_MIN, "-2,147,483,648"}};
    for (const auto& [v, want] : cases) {
        Buf buf;
        EXPECT_STREQ(long_text(v, buf.b), want);
        // With 1 as the third argument the older comma form has the same 9999 limit as long_text,
        // so one table serves both.
        EXPECT_STREQ(older::long_text_commas(v, buf.b, 1), want);
    }
    Buf buf;
    EXPECT_STREQ(ulong_text(9999, buf.b), "9999");
    EXPECT_STREQ(ulong_text(10000, buf.b), "10,000");
    EXPECT_STREQ(older::ulong_text_commas(1234, buf.b, 1), "1234");
    EXPECT_STREQ(older::ulong_text_commas(1234, buf.b, 0), "1,234");
    EXPECT_STREQ(older::long_text_commas(-1234, buf.b, 0), "-1,234");
}

TEST(TextNumber, GroupsOfThreeOverTheFull64BitRange) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {584283, "584,283"},
        {23039999999ULL, "23,039,999,999"},
        {uint64_t{1} << 63, "9,223,372,036,854,775,808"},
        {UINT64_MAX, "18,446,744,073,709,551,615"},
    };
    for (const auto& [v, want] : cases) {
        // Two bytes more than the writer may touch, filled with 'x': UINT64_MAX uses all 26 bytes
        // of commas_most, and out[26] must still be 'x' afterwards.
        char out[commas_most + 2];
        std::memset(out, 'x', sizeof out);
        char* end = digits_with_commas(v, out);
        // The writer adds no terminator, so the text is taken as the range from out to the
        // returned end.
        EXPECT_EQ(std::string(out, end), want);
        EXPECT_EQ(out[commas_most], 'x') << want;  // nothing past the room it is given
    }
}

// The plain digits with a comma put in front of every third from the
// right, made the other way round.
std::string commas_reference(uint64_t v) {
    std::string digits = std::to_string(v), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three: in "1000" that is
        // at i = 1, giving "1,000". Without i > 0, "999" would become ",999".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// The writer changes its way at each count of groups and at 2^32: every
// power of ten and of two with its neighbours, and every short number.
TEST(TextNumber, GroupsAtEveryChangeOfLength) {
    std::vector<uint64_t> values = {UINT64_MAX};
    // The last p inserted is 10^18; the step to 10^19 still fits in 64 bits and ends the loop, so
    // p never wraps.
    for (uint64_t p = 1; p <= UINT64_MAX / 10; p *= 10)
        values.insert(values.end(), {p - 1, p, p + 1});
    // w stops at 63 because shifting a 64-bit value by 64 is undefined; the top value, 2^64 - 1,
    // is in the list from the start.
    for (int w = 1; w < 64; ++w) {
        uint64_t p = uint64_t{1} << w;
        values.insert(values.end(), {p - 1, p, p + 1});
    }
    for (uint64_t v = 0; v < 20000; ++v) values.push_back(v);
    for (uint64_t v : values) {
        char out[commas_most];
        // Both arguments are evaluated before the string is constructed, so out is already filled
        // when its characters are copied.
        ASSERT_EQ(std::string(out, digits_with_commas(v, out)), commas_reference(v)) << v;
        ASSERT_EQ(commas_length(v), static_cast<int>(commas_reference(v).size())) << v;
    }
    for (unsigned n = 0; n < 10000; ++n) {
        // short_digits stores four bytes even for a one-digit n, so the buffer cannot be smaller.
        char out[4];
        ASSERT_EQ(std::string(out, short_digits(n, out)), std::to_string(n));
    }
}

TEST(TextNumber, AppendsAtAGivenEnd) {
    // The number starts at index 4, over the terminator of "JDN ", and brings its own.
    char line[40] = "JDN ";
    long_text_commas(584283, line + 4);
    EXPECT_STREQ(line, "JDN 584,283");
}

}  // namespace
