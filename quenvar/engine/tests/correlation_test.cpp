/*
 * Exercises the choice of a correlation from typed text, which lands in the shared
 * converter_settings. Each test starts from a reset, types texts through the fixture's select and
 * reads back the returned outcome along with the index, number and text now current. A refused or
 * blank text must leave the earlier choice standing, while a number that matches no named entry
 * goes to the slot at index 10.
 */
#include "quenvar/engine/correlation.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar {
namespace {

class QuenvarCorrelation : public ::testing::Test {
  protected:
    void SetUp() override { correlation_reset(); }

    CorrelationOutcome select(const char* typed) {
        // The literal is copied first, so correlation_select gets a writable array; texts beyond
        // 63 characters would be cut.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s", typed);
        return correlation_select(buf);
    }
};

TEST_F(QuenvarCorrelation, DefaultIsThompson) {
    EXPECT_EQ(converter_settings.correlation_index, 5);
    EXPECT_EQ(converter_settings.correlation_number, 584283);
    EXPECT_STREQ(converter_settings.correlation_text, "584,283 (Thompson)");
    EXPECT_STREQ(converter_settings.correlations[8].upper, "ESCALONA RAMOS");
}

TEST_F(QuenvarCorrelation, TypedTextSelectsOrRefuses) {
    struct Case {
        const char* typed;
        CorrelationOutcome outcome;
        int index;  // the index afterwards
        const char* text;
    };
    // Names match whole and without regard to case, but an inner space counts. Numbers are taken
    // up to 999,999, with or without the comma.
    const Case cases[] = {
        {"thompson", correlation_selected, 5, "584,283 (Thompson)"},
        {"  THOMPSON ", correlation_selected, 5, "584,283 (Thompson)"},
        {"584283", correlation_selected, 5, "584,283 (Thompson)"},
        {"584,283", correlation_selected, 5, "584,283 (Thompson)"},
        {"smiley", correlation_selected, 0, "482,699 (Smiley)"},
        {"escalona ramos", correlation_selected, 8, "679,108 (Escalona Ramos)"},
        {"EscalonaRamos", correlation_name_not_found, 5, "584,283 (Thompson)"},
        {"THOMP", correlation_name_not_found, 5, "584,283 (Thompson)"},
        {"1000000", correlation_invalid, 5, "584,283 (Thompson)"},
        {"-5", correlation_invalid, 5, "584,283 (Thompson)"},
        {"(-5)", correlation_invalid, 5, "584,283 (Thompson)"},
        {"99999999999999999999", correlation_invalid, 5, "584,283 (Thompson)"},
        {"*", correlation_invalid, 5, "584,283 (Thompson)"},
        {"", correlation_unchanged, 5, "584,283 (Thompson)"},
        {"   ", correlation_unchanged, 5, "584,283 (Thompson)"},
        {"999999", correlation_selected, 10, "999,999"},
        {"5-84283", correlation_selected, 5, "584,283 (Thompson)"},  // inner minus dropped
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per row: without this, "EscalonaRamos" would find index 8
        // left by the row before it instead of 5.
        correlation_reset();
        EXPECT_EQ(select(c.typed), c.outcome) << c.typed;
        EXPECT_EQ(converter_settings.correlation_index, c.index) << c.typed;
        EXPECT_STREQ(converter_settings.correlation_text, c.text) << c.typed;
        // Ties the number to the entry the index points at, so the two cannot drift apart.
        EXPECT_EQ(converter_settings.correlation_number,
                  converter_settings.correlations[converter_settings.correlation_index].value)
            << c.typed;
    }
    EXPECT_STREQ(correlation_message(correlation_name_not_found), "Name not found.");
    EXPECT_STREQ(correlation_message(correlation_invalid), "Invalid input.");
    EXPECT_EQ(correlation_message(correlation_selected), nullptr);
}

// The steps build on one another with no reset between them, so their order matters.
TEST_F(QuenvarCorrelation, FreeSlotKeepsTheLastUnmatchedNumber) {
    EXPECT_EQ(select("584284"), correlation_selected);
    EXPECT_EQ(converter_settings.correlation_index, 10);
    EXPECT_EQ(converter_settings.correlation_number, 584284);
    EXPECT_STREQ(converter_settings.correlation_text, "584,284");
    EXPECT_EQ(select("thompson"), correlation_selected);
    EXPECT_EQ(converter_settings.correlations[10].value, 584284);  // kept while another is current
    EXPECT_EQ(select("584,284"), correlation_selected);
    EXPECT_EQ(converter_settings.correlation_index, 10);
    // Zero is a number like any other here, unlike a blank text, and replaces 584,284 as the
    // current one.
    EXPECT_EQ(select("0"), correlation_selected);
    EXPECT_EQ(converter_settings.correlation_number, 0);
    EXPECT_STREQ(converter_settings.correlation_text, "0");
    EXPECT_EQ(select("Free"), correlation_name_not_found);  // the empty name never matches
}

}  // namespace
}  // namespace quenvar
