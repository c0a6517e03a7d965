#include "toolkit/dos/attr_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string selectors(const AttrFilter& f) {
    std::string s;
    for (int16_t v : f.sel) s += static_cast<char>('0' + v);
    return s;  // R H S V D A
}

TEST(AttrFilter, SpecificationsGiveTheirSelectors) {
    struct Case {
        const char* spec;
        const char* upper;
        const char* sel;
    } cases[] = {
        {"as!r", "AS!R", "021221"}, {"R!", "R!", "122222"},     {"R", "R", "122222"},
        {"!", "!", "222222"},       {"!hsv", "!HSV", "200022"}, {"DA", "DA", "222211"},
        {"h!d", "H!D", "212202"},
    };
    AttrFilter f{};
    for (const Case& c : cases) {
        char spec[16];
        std::snprintf(spec, sizeof spec, "%s", c.spec);
        EXPECT_EQ(attr_filter_set(&f, spec), 0) << c.spec;
        EXPECT_STREQ(spec, c.upper);
        EXPECT_EQ(selectors(f), c.sel) << c.spec;
    }
    EXPECT_EQ(attr_filter_set(&f, nullptr), 0);
    EXPECT_EQ(selectors(f), "202002");
    char empty[1] = "";
    char r[] = "R";
    attr_filter_set(&f, r);
    EXPECT_EQ(attr_filter_set(&f, empty), 0);
    EXPECT_EQ(selectors(f), "202002");
}

TEST(AttrFilter, BadSpecificationsLeaveTheFilterAsItWas) {
    char good[] = "AS!R";
    AttrFilter f{};
    ASSERT_EQ(attr_filter_set(&f, good), 0);
    struct Case {
        const char* spec;
        int code;
    } cases[] = {{"RR", -2}, {"R!S!", -2}, {"RX", -1}, {"a a", -1}, {"rr", -2}, {"RHSVDA!X", -1}};
    for (const Case& c : cases) {
        char spec[16];
        std::snprintf(spec, sizeof spec, "%s", c.spec);
        EXPECT_EQ(attr_filter_set(&f, spec), c.code) << c.spec;
        EXPECT_EQ(selectors(f), "021221") << c.spec;
    }
}

TEST(AttrFilter, WantedLettersAreAlternativesAndRefusedOnesExclude) {
    struct Case {
        const char* spec;
        int attr;
        int passes;
    } cases[] = {
        {"AS!R", 0x20, 1}, {"AS!R", 0x21, 0}, {"AS!R", 0x00, 0}, {"AS!R", 0x04, 1},
        {"AS!R", 0x24, 1}, {"AS!R", 0x06, 1}, {"", 0x02, 0},     {"", 0x10, 0},
        {"", 0x08, 0},     {"", 0x25, 1},     {"", 0x00, 1},     {"!", 0x02, 1},
        {"!", 0x10, 1},    {"!", 0x08, 1},    {"!HSV", 0x10, 1}, {"!HSV", 0x04, 0},
        {"D", 0x20, 0},    {"D", 0x12, 1},
    };
    for (const Case& c : cases) {
        char spec[16];
        std::snprintf(spec, sizeof spec, "%s", c.spec);
        AttrFilter f{};
        ASSERT_EQ(attr_filter_set(&f, spec), 0);
        EXPECT_EQ(attr_filter_match(&f, c.attr), c.passes) << c.spec << " " << c.attr;
    }
}

}  // namespace
