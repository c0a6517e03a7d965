// Number settings: only plain decimal numbers within their range are taken.
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

// The fallback is 7 and the range 0 to 1000. Unset and empty values succeed with 7, while a
// refused value returns -1 and still stores 7, so a caller that ignores the result gets a usable
// number.
TEST(SettingNumber, TakesOnlyDecimalsInRangeAndNamesTheSettingOtherwise) {
    struct Case {
        const char* value;  // nullptr: unset
        int rc;
        long out;
    } cases[] = {
        {nullptr, 0, 7},
        {"", 0, 7},  // empty is unset
        {"0", 0, 0},
        {"1000", 0, 1000},
        {"999", 0, 999},
        {"1001", -1, 7},
        {"-1", -1, 7},
        {"+5", -1, 7},
        {" 5", -1, 7},
        {"5 ", -1, 7},
        {"5x", -1, 7},
        {"0x10", -1, 7},
        {"9223372036854775807", -1, 7},
        {"99999999999999999999", -1, 7},  // beyond long
    };
    for (const Case& c : cases) {
        if (c.value)
            setenv("TOOLKIT_TEST_NUMBER", c.value, 1);
        else
            unsetenv("TOOLKIT_TEST_NUMBER");
        // No row expects -99, so a call that leaves out unwritten fails the comparison.
        long out = -99;
        char why[160] = "";
        EXPECT_EQ(pc::setting_number("TEST_NUMBER", 0, 1000, 7, &out, why, sizeof why), c.rc)
            << (c.value ? c.value : "unset");
        EXPECT_EQ(out, c.out) << (c.value ? c.value : "unset");
        if (c.rc != 0) {
            EXPECT_NE(std::string(why).find("TOOLKIT_TEST_NUMBER="), std::string::npos) << why;
            EXPECT_NE(std::string(why).find("0 to 1000"), std::string::npos) << why;
        }
    }
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("TOOLKIT_TEST_NUMBER");
}

TEST(SettingNumber, AMessageNeverCarriesControlCharactersOrAnEndlessValue) {
    std::string value = "12\x1b[2J" + std::string(200, '9');
    setenv("TOOLKIT_TEST_NUMBER", value.c_str(), 1);
    long out;
    char why[160];
    EXPECT_EQ(pc::setting_number("TEST_NUMBER", 0, 10, 3, &out, why, sizeof why), -1);
    EXPECT_EQ(out, 3);
    std::string w = why;
    EXPECT_EQ(w.find('\x1b'), std::string::npos) << w;
    // The escape byte becomes one "?", and the printable rest of the sequence stays as harmless
    // text.
    EXPECT_NE(w.find("TOOLKIT_TEST_NUMBER=12?[2J999"), std::string::npos) << w;
    // The buffer could hold 159 characters, so a length below 120 shows that the value itself was
    // shortened.
    EXPECT_LT(w.size(), 120u) << w;
    unsetenv("TOOLKIT_TEST_NUMBER");
}

}  // namespace
