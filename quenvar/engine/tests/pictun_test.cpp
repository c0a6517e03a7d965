/*
 * Checks numbers of eight dotted places: reading them, adding and subtracting in place, and their
 * value in days. The tables pin down chosen edges by their text, and a run of generated pairs then
 * compares the place arithmetic with plain 64-bit arithmetic on the day values.
 */
#include "quenvar/engine/pictun.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar {
namespace {

std::string text_of(const PictunNumber& p) {
    char buf[40];
    pictun_format(p, buf, sizeof buf);
    return buf;
}

TEST(QuenvarPictun, ReadingDottedTexts) {
    struct Case {
        const char* text;
        int ok;
        const char* value;
    };
    // Places fill from the right and missing ones are zero. The second from the right stops at 17,
    // so "0.18.0" is refused while "0.18" is read; an empty place counts as zero, and leading
    // zeros do not matter.
    const Case cases[] = {
        {"0.18", 1, "00.00.00.00.00.00.00.18"},
        {"0.18.0", 0, ""},
        {"1.2.3.4.5.6.7.8.9", 0, ""},
        {"1.2.3.4.5.6.7.8", 1, "01.02.03.04.05.06.07.08"},
        {"08", 1, "00.00.00.00.00.00.00.08"},
        {"20", 0, ""},
        {"020", 0, ""},
        {"000000000000000000000000019", 1, "00.00.00.00.00.00.00.19"},
        {"1..2", 1, "00.00.00.00.00.01.00.02"},
        {"", 1, "00.00.00.00.00.00.00.00"},
        {"13.0.0.0.0", 1, "00.00.00.13.00.00.00.00"},
        {"1+2", 0, ""},
    };
    for (const Case& c : cases) {
        PictunNumber p{};
        EXPECT_EQ(pictun_parse(c.text, &p), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(text_of(p), c.value) << c.text;
        }
    }
}

TEST(QuenvarPictun, AddAndSubtractWithCarry) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        int carry;
        const char* result;
    };
    // In "17.19" + 1 the last place reaches 20 and carries, then the next reaches 18 and carries
    // too, leaving 1.0.0.
    const Case cases[] = {
        {"1.11.19.0.0.0.0.0", '-', "18.0.8.0.16", 0, "01.11.18.01.19.11.17.04"},
        {"1.11.19.0.0.0.0.0", '+', "18.0.8.0.16", 0, "01.11.19.18.00.08.00.16"},
        {"19.19.19.19.19.19.17.19", '+', "1", 1, ""},
        {"0", '-', "1", 1, ""},
        {"5", '-', "6", 1, ""},
        {"5", '-', "", 0, "00.00.00.00.00.00.00.05"},
        {"17.19", '+', "1", 0, "00.00.00.00.00.01.00.00"},
        {"1.0.0", '-', "1", 0, "00.00.00.00.00.00.17.19"},
        {"19.19.19.19.19.19.17.19", '-', "19.19.19.19.19.19.17.19", 0, "00.00.00.00.00.00.00.00"},
    };
    for (const Case& c : cases) {
        PictunNumber a{}, b{};
        ASSERT_EQ(pictun_parse(c.a, &a), 1);
        ASSERT_EQ(pictun_parse(c.b, &b), 1);
        EXPECT_EQ(pictun_add(&a, &b, c.op) != 0, c.carry != 0) << c.a << c.op << c.b;
        // The sum replaces a; after a carry out of the top place, or a borrow, its content is left
        // unchecked.
        if (!c.carry) {
            EXPECT_EQ(text_of(a), c.result) << c.a << c.op << c.b;
        }
    }
}

TEST(QuenvarPictun, DaysAreExactOverTheWholeRange) {
    struct Case {
        const char* text;
        uint64_t days;
    };
    // A place is worth 20 times the one to its right, except the third from the right, worth 18 *
    // 20 = 360. The largest value is thus 18 * 20^7 - 1, beyond 32 bits.
    const Case cases[] = {
        {"1", 1},
        {"1.0", 20},
        {"13.0.0.0.0", 1872000},
        {"1.11.18.1.19.11.17.4", 1837725104},
        {"19.19.19.19.19.19.17.19", pictun_max_days},
    };
    for (const Case& c : cases) {
        PictunNumber p{};
        ASSERT_EQ(pictun_parse(c.text, &p), 1);
        EXPECT_EQ(pictun_days(p), c.days) << c.text;
    }
    EXPECT_EQ(pictun_max_days, 23039999999ULL);
}

// Adding and subtracting agree with the day values wherever the result fits.
TEST(QuenvarPictun, ArithmeticMatchesTheDayValues) {
    // A fixed seed makes each run try the same pairs, so a failure can be repeated.
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the upper 31 are used.
        return seed >> 33;
    };
    for (int trial = 0; trial < 20000; ++trial) {
        PictunNumber a{}, b{};
        for (int i = 0; i < pictun_places; ++i) {
            // place[0] is the lowest place, so index 1 is the one that counts to 18.
            int base = i == 1 ? 18 : 20;
            a.place[i] = static_cast<int16_t>(next() % base);
            b.place[i] = static_cast<int16_t>(next() % base);
        }
        // Taken before the call, since pictun_add overwrites a.
        uint64_t da = pictun_days(a), db = pictun_days(b);
        char op = trial % 2 ? '+' : '-';
        int carry = pictun_add(&a, &b, op);
        if (op == '+') {
            ASSERT_EQ(carry != 0, da + db > pictun_max_days);
            if (!carry) {
                ASSERT_EQ(pictun_days(a), da + db);
            }
        } else {
            // Equal values leave zero without a borrow, hence the strict comparison.
            ASSERT_EQ(carry != 0, db > da);
            if (!carry) {
                ASSERT_EQ(pictun_days(a), da - db);
            }
        }
    }
}

}  // namespace
}  // namespace quenvar
