/*
 * Checks the calendar round against known dates, refused input and a sweep over the whole era. The
 * tests share the global converter_settings, so each picks its system with round_system_set before
 * converting or checking. Typed dates are built by entered, passed through round_validate and only
 * then given to round_in_system and round_position. The sweep closes the loop: a day count becomes
 * a date, the date is checked as typed, and its position must lead back to the count.
 */
#include "quenvar/engine/calendar_round.h"

#include <gtest/gtest.h>

#include <string>

#include "quenvar/engine/long_count.h"
#include "quenvar/text/round_text.h"

namespace quenvar {
namespace {

// Puts month base 0 and set 2 in use around each test, since the settings are global and would
// otherwise carry over from one test to the next.
class QuenvarCalendarRound : public ::testing::Test {
  protected:
    void SetUp() override {
        round_system_set(0, 2);
    }
    void TearDown() override { round_system_set(0, 2); }

    static std::string text_of(const RoundDate& rd, bool padded = false, bool sys = false) {
        char buf[80];
        round_format(rd, padded, sys, buf, sizeof buf);
        return buf;
    }
    // Fills only the four fields a user can type; the rest stay zero until round_validate sets
    // them. The names are kept as pointers, so the strings must outlive the record.
    static RoundDate entered(int tz_number, const char* tz_name, int haab_day,
                             const char* haab_name) {
        RoundDate rd{};
        rd.tz_number = static_cast<int16_t>(tz_number);
        rd.tz_name = tz_name;
        rd.haab_day = static_cast<int16_t>(haab_day);
        rd.haab_name = haab_name;
        return rd;
    }
};

TEST_F(QuenvarCalendarRound, BaseDateInEverySystem) {
    struct Case {
        int base, set;
        const char* text;
        const char* short_name;
        const char* long_name;
    };
    // Day 0 has haab position 346 + set, and 346 is 17 * 20 + 6, hence 6, 7 and 8 Cumku with month
    // base 0 and one more with base 1. The tzolkin part stays 4 Ahau, as it depends on neither
    // setting.
    const Case cases[] = {
        {0, 0, "4 Ahau 6 Cumku", "Yucatan", "Yucatan system"},
        {0, 1, "4 Ahau 7 Cumku", "Campeche", "Campeche system"},
        {0, 2, "4 Ahau 8 Cumku", "Tikal", "Tikal system (Dresden Codex)"},
        {1, 0, "4 Ahau 7 Cumku", "Mayapan", "Mayapan system (Madrid Codex)"},
        {1, 1, "4 Ahau 8 Cumku", "A", "A System (not used)"},
        {1, 2, "4 Ahau 9 Cumku", "B", "B System (not used)"},
    };
    for (const Case& c : cases) {
        round_system_set(c.base, c.set);
        RoundDate rd{};
        mdc_to_round(0, &rd);
        EXPECT_EQ(text_of(rd), c.text);
        EXPECT_STREQ(system_short_name(), c.short_name);
        EXPECT_STREQ(system_long_name(), c.long_name);
    }
    round_system_set(0, 2);
    RoundDate rd{};
    mdc_to_round(0, &rd);
    EXPECT_EQ(text_of(rd, false, true), "4 Ahau 8 Cumku (Tikal)");
    // 1366560 is exactly 72 rounds, so this is five days after the base date: 4 Ahau moves on to 9
    // Chicchan, and 8 Cumku to 13 Cumku.
    mdc_to_round(1366560 + 5, &rd);
    EXPECT_EQ(text_of(rd, true, false), " 9 Chicchan 13 Cumku");
}

TEST_F(QuenvarCalendarRound, EnteredDatesAreCheckedInOrder) {
    struct Case {
        int base;
        int tz_number;
        const char* tz_name;
        int haab_day;
        const char* haab_name;
        int status;
    };
    // Several rows hold more than one error, to pin which check answers first. Day 20 passes the
    // common 0..20 range but fails under base 0, and day 0 fails under base 1. The 16-letter name
    // is one too long for the 16-byte buffer in round_validate, so it is refused before any
    // comparison.
    const Case cases[] = {
        {0, 13, "Imix", 19, "Kayub", round_ok},
        {0, 4, "aHaU", 8, "cumku", round_ok},
        {0, 4, "AHA", 8, "Cumku", round_bad_tz_name},
        {0, 4, "Ahauahauahauahau", 8, "Cumku", round_bad_tz_name},
        {0, 0, "", 0, "", round_bad_tz_number},  // number before names
        {0, 14, "Imix", 0, "Pop", round_bad_tz_number},
        {0, 4, "", 0, "", round_no_tz_name},
        {0, 4, "Ahau", 0, "", round_no_haab_name},
        {0, 4, "Ahau", 21, "Pop", round_bad_haab_number},
        {0, 4, "Ahau", -1, "Pop", round_bad_haab_number},
        {0, 4, "Ahau", 20, "Pop", round_haab_number_base},
        {1, 13, "Imix", 0, "Kayub", round_haab_number_base},
        {1, 13, "Imix", 20, "Kayub", round_ok},
        {0, 4, "Ahau", 3, "Kank", round_bad_haab_name},
        {0, 5, "Ahau", 5, "Uayeb", round_uayeb_too_long},
        {1, 5, "Ahau", 5, "Uayeb", round_ok},
        {1, 5, "Ahau", 6, "Uayeb", round_uayeb_too_long},
    };
    for (const Case& c : cases) {
        // The set can stay at 2, because round_validate reads the month base but not the
        // year-bearer set.
        round_system_set(c.base, 2);
        RoundDate rd = entered(c.tz_number, c.tz_name, c.haab_day, c.haab_name);
        EXPECT_EQ(round_validate(&rd), c.status) << c.tz_number << " " << c.tz_name;
        EXPECT_EQ(rd.status, c.status);
    }
}

TEST_F(QuenvarCalendarRound, ValidatedDateTakesTheTableNamesAndPositions) {
    char typed[] = "ahau";
    RoundDate rd = entered(4, typed, 3, "KANKIN");
    ASSERT_EQ(round_validate(&rd), round_ok);
    EXPECT_STREQ(typed, "ahau");  // the entered text is left alone
    EXPECT_EQ(text_of(rd), "4 Ahau 3 Kankin");
    EXPECT_EQ(rd.tz_index, 19);
    EXPECT_EQ(rd.tz_pos, 159);
    EXPECT_EQ(rd.haab_month, 13);
    // Kankin is month 13, so 13 * 20 + 3 = 263 with month base 0.
    EXPECT_EQ(rd.haab_pos, 263);
    EXPECT_EQ(round_in_system(rd), 1);
    // Equal to 1872000 % 18980, the last day of the era.
    EXPECT_EQ(round_position(rd), 11960);
}

TEST_F(QuenvarCalendarRound, WhichSystemsADateOccursIn) {
    struct Case {
        int tz_number;
        const char* tz_name;
        int haab_day;
        const char* haab_name;
        const char* systems;  // short names of the systems it occurs in
    };
    // With base 1 the same written day lies one haab position lower, which fits the set one below:
    // 8 Cumku is position 348 in Tikal (set 2) and 347 in A (set 1). The names appear in loop
    // order, base first, then set.
    const Case cases[] = {
        {4, "Ahau", 8, "Cumku", "Tikal A "},
        {4, "Ahau", 7, "Cumku", "Campeche Mayapan "},
        {4, "Ahau", 3, "Kankin", "Tikal A "},
        {4, "Ahau", 6, "Cumku", "Yucatan "},
        {1, "Imix", 1, "Pop", ""},  // occurs in no system
    };
    for (const Case& c : cases) {
        std::string found;
        for (int base = 0; base <= 1; ++base) {
            for (int set = 0; set <= 2; ++set) {
                round_system_set(base, set);
                // Built anew for each system, as round_validate overwrites the names and computes
                // haab_pos from the current base.
                RoundDate rd = entered(c.tz_number, c.tz_name, c.haab_day, c.haab_name);
                if (round_validate(&rd) == round_ok && round_in_system(rd)) {
                    found += system_short_name();
                    found += ' ';
                    EXPECT_GE(round_position(rd), 0);
                } else if (rd.status == round_ok) {
                    // A valid date that the system lacks must be turned down by round_position as
                    // well, not just by round_in_system.
                    EXPECT_EQ(round_position(rd), -1);
                }
            }
        }
        EXPECT_EQ(found, c.systems) << c.tz_number << " " << c.tz_name;
    }
}

// For every day of the era and every system, the tzolkin/haab date of the
// day, checked as if typed, occurs in the system at the day's own position in
// the calendar round.  Under the sanitizers a stride keeps the run short.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t era_stride = 7;
#else
// The stride of 7 shares no factor with 18,980, so the shorter run still reaches each position of
// the round.
constexpr int32_t era_stride = 1;
#endif

TEST_F(QuenvarCalendarRound, EveryDayAgreesWithItsCheckedDate) {
    for (int base = 0; base <= 1; ++base) {
        for (int set = 0; set <= 2; ++set) {
            round_system_set(base, set);
            for (int32_t n = era_first_day; n <= era_last_day; n += era_stride) {
                RoundDate rd{};
                mdc_to_round(n, &rd);
                // Only the typed fields are passed on, so round_validate has to work out both
                // positions itself, and the comparisons below test it against mdc_to_round.
                RoundDate typed = entered(rd.tz_number, rd.tz_name, rd.haab_day, rd.haab_name);
                ASSERT_EQ(round_validate(&typed), round_ok) << n;
                ASSERT_EQ(typed.tz_pos, rd.tz_pos) << n;
                ASSERT_EQ(typed.haab_pos, rd.haab_pos) << n;
                ASSERT_EQ(round_in_system(typed), 1) << n << " system " << base << set;
                // n is not negative here, so the plain remainder is the position expected.
                ASSERT_EQ(round_position(typed), n % round_days) << n << " system " << base << set;
            }
        }
    }
}

// Day -1 must match day 18979, one round later: t = 158 gives 3 Cauac, and h = 347 gives 7 Cumku.
TEST_F(QuenvarCalendarRound, NegativeCountsWrapBackwards) {
    RoundDate rd{}, back{};
    mdc_to_round(-1, &rd);
    mdc_to_round(18980 - 1, &back);
    EXPECT_EQ(text_of(rd), text_of(back));
    EXPECT_EQ(text_of(rd), "3 Cauac 7 Cumku");
}

}  // namespace
}  // namespace quenvar
