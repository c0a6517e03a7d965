// The text builders against the formatted output they stand for, at the
// edges of the short-number path and with the room running out.
#include "quenvar/engine/text_build.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quenvar {
namespace {

// room is only what the builder is told, so it must not exceed the 64 bytes of out; the tests pass
// less to force a cut.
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

TEST(QuenvarTextBuild, NumbersAsFormattedOutputGivesThem) {
    const int64_t values[] = {0,   1,    9,     10,     42,     99,        100,
                              101, 999,  1000,  -1,     -9,     -10,       -99,
                              -100, 584283, -2575, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
    // The values straddle the changes of path: below 100 at widths up to 2, the rest of the 32-bit
    // range, and beyond it, where build_int hands over to build_int_wide. INT64_MIN has no
    // positive counterpart in int64_t.
    for (int64_t v : values)
        for (int width : {0, 1, 2, 3, 5})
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
    // All these rooms are under the 12 bytes the short path asks for. A cut keeps the front,
    // padding and sign included: -7 in three columns is "-07", and room 2 leaves "-".
    const Case cases[] = {{7, 2, '0', 2}, {7, 2, ' ', 2}, {42, 0, ' ', 2}, {42, 2, '0', 3},
                          {5, 0, ' ', 1}, {12345, 0, ' ', 3}, {-7, 3, '0', 2}};
    for (const Case& c : cases) {
        std::string whole = printed(c.v, c.width, c.fill);
        EXPECT_EQ(built_int(c.v, c.width, c.fill, c.room),
                  whole.substr(0, static_cast<size_t>(c.room > 0 ? c.room - 1 : 0)))
            << c.v << " in room " << c.room;
    }
}

TEST(QuenvarTextBuild, BytesAndFillsStopAtTheRoom) {
    // The whole text is 9 bytes and room 8 holds 7, so each pass cuts somewhere: room 5 gives
    // three blanks and "1". Once the room is full, later pieces must add nothing.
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
    // A negative count must stop before memset, where as a size_t it would be huge.
    build_fill(b, 'x', 0);
    build_fill(b, 'x', -3);
    build_bytes(b, "ab", 0);
    build_end(b, out);
    EXPECT_STREQ(out, "");
}

}  // namespace
}  // namespace quenvar
