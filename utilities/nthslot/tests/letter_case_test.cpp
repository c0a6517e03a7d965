/*
 * Checks the case functions on a table of strings, each copied into a writable buffer first
 * because the functions change their argument in place.
 */
#include "../letter_case.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(NthslotLetterCase, UpperLowerCapitalize) {
    struct Case {
        const char* in;
        int every_word;
        const char* want;
    };
    const Case cases[] = {
        {"fri", 0, "Fri"},
        {"FRI", 0, "Fri"},
        {"hello big  world", 0, "Hello Big  World"},
        {"tab\tsep", 0, "Tab\tSep"},
        {"o'neil 2nd-place", 0, "O'neil 2nd-place"},
        {"o'neil 2nd-place", 1, "O'Neil 2Nd-Place"},
        {"1abc", 0, "1abc"},
        {"", 0, ""},
        {"\xe9t\xe9", 0, "\xe9t\xe9"},  // not ASCII letters: left alone
    };
    for (const Case& c : cases) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        EXPECT_STREQ(text_capitalize(buf, c.every_word), c.want) << c.in;
    }
    char s[] = "MiXed 1x";
    // The two calls share one buffer, so text_lower starts from the upper-case result and not from
    // the mixed text.
    EXPECT_STREQ(text_upper(s), "MIXED 1X");
    EXPECT_STREQ(text_lower(s), "mixed 1x");
}

}  // namespace
