// The text builders against the formatted output they stand for, at the
// edges of the short-number path and with the room running out.
#include "quenvar/text/text_build.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace quenvar {
namespace {

std::string built_int(int64_t v, int width, char fill, int room) {
    char out[64];
    TextBuild b = text_build(out, room);
    build_int(b, v, width, fill);
    build_end(b, out);
    return out;
}

std::string printed(int64_t v, int width, char fill) {
    char out[64];
    std::snprintf(out, sizeof out, fill == '0' ? "%0*lld" : "%*lld", width,
                  static_cast<long long>(v));
    return out;
}

// Every power of ten and of two and their neighbours, either sign, and the
// ends of the 32- and 64-bit ranges.
std::vector<int64_t> edge_values() {
    std::vector<int64_t> v = {0,         42,        584283,       -2575,
                              INT32_MAX, INT32_MIN, UINT32_MAX,   int64_t{UINT32_MAX} + 1,
                              INT64_MAX, INT64_MIN, INT64_MIN + 1};
    for (int64_t p = 1; p <= INT64_MAX / 10; p *= 10)
        for (int64_t x : {p - 1, p, p + 1}) {
            v.push_back(x);
            v.push_back(-x);
        }
    for (int w = 0; w < 63; ++w)
        for (int64_t x : {(int64_t{1} << w) - 1, int64_t{1} << w, (int64_t{1} << w) + 1}) {
            v.push_back(x);
            v.push_back(-x);
        }
    return v;
}

TEST(QuenvarTextBuild, NumbersAsFormattedOutputGivesThem) {
    for (int64_t v : edge_values())
        for (int width : {0, 1, 2, 3, 5, 12, 24})
            for (char fill : {' ', '0'})
                EXPECT_EQ(built_int(v, width, fill, 64), printed(v, width, fill))
                    << v << " width " << width << " fill '" << fill << "'";
}

TEST(QuenvarTextBuild, NumbersCutWhereTheRoomEnds) {
    // room counts the terminating zero: room 2 holds one byte of text.
    struct Case {
        int64_t v;
        int width;
        char fill;
        int room;
    };
    const Case cases[] = {{7, 2, '0', 2}, {7, 2, ' ', 2},     {42, 0, ' ', 2}, {42, 2, '0', 3},
                          {5, 0, ' ', 1}, {12345, 0, ' ', 3}, {-7, 3, '0', 2}};
    for (const Case& c : cases) {
        std::string whole = printed(c.v, c.width, c.fill);
        EXPECT_EQ(built_int(c.v, c.width, c.fill, c.room),
                  whole.substr(0, static_cast<size_t>(c.room > 0 ? c.room - 1 : 0)))
            << c.v << " in room " << c.room;
    }
}

TEST(QuenvarTextBuild, BytesAndFillsStopAtTheRoom) {
    for (int room = 1; room <= 8; ++room) {
        char out[16];
        TextBuild b = text_build(out, room);
        build_fill(b, ' ', 3);
        build_bytes(b, "1,234", 5);
        build_char(b, '\n');
        build_end(b, out);
        std::string whole = "   1,234\n";
        EXPECT_EQ(std::string(out), whole.substr(0, static_cast<size_t>(room - 1))) << room;
    }
    char out[8];
    TextBuild b = text_build(out, sizeof out);
    build_fill(b, 'x', 0);
    build_fill(b, 'x', -3);
    build_bytes(b, "ab", 0);
    build_end(b, out);
    EXPECT_STREQ(out, "");
}

// The grouped text made the other way round: the plain digits first, a
// comma put in front of every third from the right.
std::string grouped_reference(int64_t v, int width) {
    char plain[32];
    std::snprintf(plain, sizeof plain, "%llu",
                  static_cast<unsigned long long>(v < 0 ? 0 - static_cast<uint64_t>(v)
                                                        : static_cast<uint64_t>(v)));
    std::string digits = plain, text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    if (v < 0) text = "-" + text;
    if (static_cast<int>(text.size()) < width)
        text = std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
    return text;
}

TEST(QuenvarTextBuild, GroupedNumbersInTheirWidthAndCutWhereTheRoomEnds) {
    for (int64_t v : edge_values())
        for (int width : {0, 1, 9, 10, 30}) {
            std::string whole = grouped_reference(v, width);
            for (int room :
                 {64, static_cast<int>(whole.size()) + 1, static_cast<int>(whole.size()), 4, 1}) {
                char out[64];
                TextBuild b = text_build(out, room);
                build_grouped(b, v, width);
                build_end(b, out);
                EXPECT_EQ(out, whole.substr(0, static_cast<size_t>(room - 1)))
                    << v << " width " << width << " room " << room;
            }
        }
}

// Every number of the short ranges, and random ones beyond, against
// formatted output.  Each number is followed by a mark, so a byte the
// writer leaves behind it shows.
TEST(QuenvarTextBuild, EveryShortNumberAndLabelledFieldAsFormattedOutputGivesThem) {
    auto put = [](int32_t v, int width, char fill) {
        char out[64];
        TextBuild b = text_build(out, sizeof out);
        build_int(b, v, width, fill);
        build_char(b, '|');
        build_end(b, out);
        return std::string(out);
    };
    for (int32_t v = -20000; v <= 20000; ++v)
        for (int width : {0, 1, 2})
            for (char fill : {' ', '0'})
                ASSERT_EQ(put(v, width, fill), printed(v, width, fill) + "|")
                    << v << " width " << width << " fill '" << fill << "'";
    auto grouped = [](int32_t v) {
        char out[64];
        TextBuild b = text_build(out, sizeof out);
        build_grouped(b, v, 9);
        build_char(b, '|');
        build_end(b, out);
        return std::string(out);
    };
    std::mt19937 gen(7);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::vector<int32_t> values;
    for (int32_t v = -1000; v <= 200000; ++v) values.push_back(v);
    for (int i = 0; i < 200000; ++i) values.push_back(any(gen) % 20000000);
    for (int i = 0; i < 1000; ++i) values.push_back(any(gen));
    for (int32_t v : values) ASSERT_EQ(grouped(v), grouped_reference(v, 9) + "|") << v;
}

TEST(QuenvarTextBuild, ColumnsCountFromTheLineBeingBuilt) {
    // A text that goes on a line begun elsewhere: its column 0 lies before
    // the room; after a line end it is the byte behind it.
    char out[64];
    TextBuild b = text_build(out, sizeof out, 5);
    build_text(b, "ab");
    build_to_column(b, 10);
    build_char(b, '|');
    build_line_end(b);
    build_text(b, "xyz");
    build_to_column(b, 6);
    build_char(b, '|');
    build_to_column(b, 2);  // already past: nothing added
    build_end(b, out);
    EXPECT_STREQ(out, "ab   |\nxyz   |");
}

}  // namespace
}  // namespace quenvar
