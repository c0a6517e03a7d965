// The conversion screens on the simulated machine: the lines of the worked
// examples, compared cell by cell with the output screen.
#include "quenvar/app/screens.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/screen_console.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "quenvar/app/app_state.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/video.h"

namespace quenvar {
namespace {

// A screen row of 80 cells: texts placed at their columns, blanks between.
std::string row_of(std::initializer_list<std::pair<int, const char*>> pieces) {
    std::string r(80, ' ');
    for (const auto& [col, text] : pieces) {
        std::string t = text;
        // The text takes the place of as many blanks as it is long, so the row keeps its 80 cells
        // while every piece ends by column 80. A piece running past the end would lengthen the
        // string, and no screen row would equal it. Where pieces overlap, the later one stands.
        r.replace(static_cast<size_t>(col), t.size(), t);
    }
    return r;
}

// Tests that type queue all their keys first and then call a screen, which works through them
// until it returns. On the entry screens an Enter with nothing typed is the way out, hence the
// extra <Enter> closing the typed texts. Afterwards the rows left on the simulated screen are
// compared.
class QuenvarScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        // The simulated machine goes in first, so that the steps after it, from the console switch
        // to the cursor, act on it.
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        char why[80];
        // A failure here ends the set-up and GoogleTest then skips the test body, so no screen is
        // driven without its console.
        ASSERT_EQ(pc::console_to_screen(why, sizeof why), 0) << why;
        // Correlation, round system and date order are global settings on which the expected rows
        // depend: 584,283 as the correlation number, Tikal as the named system, the month typed
        // before the day.
        correlation_reset();
        round_system_set(0, 2);
        converter_settings.date_order = 'A';
        converter_state.screen.keys.key_recording = 0;
        converter_state.screen.keys.key_interactive = 1;  // keys straight from the keyboard queue
        clear_screen(output_attr);
        // The screens write from where the cursor stands, so the row numbers in the tests hold
        // only for a start at the top.
        cursor_set(0, 0);
    }
    void TearDown() override {
        // These settings outlive the fixture object; left as they are, they would carry over into
        // whatever runs next in the same process.
        converter_state.screen.keys.key_interactive = 0;
        round_system_set(0, 2);
    }
    // On a failure ASSERT_EQ leaves only this helper: the test counts as failed but still goes on
    // to call its screen.
    static void type(const char* keys) { ASSERT_EQ(pc::sim::keyboard_feed_keys(keys), 0); }
    static std::string row(int r) { return pc::sim::screen_row(r); }
    // The screen as teletype output fills it: the rows one after the other.
    static std::string screen_flow() {
        // Each row comes with its full 80 cells, trailing blanks included, so a sentence broken at
        // the right edge is whole again in the joined text and can be searched for.
        std::string flow;
        for (int r = 0; r < 25; ++r) flow += row(r);
        return flow;
    }
    // The rows from first on, compared one by one.
    static void expect_rows(int first, std::initializer_list<std::string> rows) {
        int r = first;
        for (const std::string& want : rows) {
            // An EXPECT lets the loop go on after a wrong row, so one run reports all the rows
            // that differ.
            EXPECT_EQ(row(r), want) << "row " << r;
            ++r;
        }
    }
};

TEST_F(QuenvarScreens, LongCountWithAndWithoutOffset) {
    // 9.9.16.0.0 is 9*144000 + 9*7200 + 16*360 = 1,366,560 days, and 584,283 more give the day
    // number 1,950,843. The second entry is 1,502,027 + 18,980 = 1,521,007. Its offset is one
    // whole calendar round, 52*365 = 73*260 days. An entry with an offset takes one row more, for
    // the echo of what was typed.
    type("9.9.16.0.0<Enter>10.8.12.5.7 + 18980<Enter><Enter>");
    long_count_screen();
    expect_rows(
        0, {
               row_of({{0, "L.c. = 9.9.16.0.0"}, {43, "M.d.c. = 1,366,560"}}),
               row_of({{0, "Tzolkin/haab: 4 Ahau 8 Cumku (Tikal)"}, {43, "C.n.   =   584,283"}}),
               row_of({{0, "Gregorian = 15 Feb 629"}, {43, "J.d.n. = 1,950,843"}}),
               row_of({{0, "Julian = 12 Feb 629"}}), row_of({}),
               row_of({{0, "L.c. = 10.8.12.5.7 plus 18,980 days"}}),
               row_of({{0, "L.c. = 10.11.5.0.7"}, {43, "M.d.c. = 1,521,007"}}),
               row_of({{0, "Tzolkin/haab: 11 Manik 15 Uo (Tikal)"}, {43, "C.n.   =   584,283"}}),
               row_of({{0, "Gregorian = 27 Dec 1051"}, {43, "J.d.n. = 2,105,290"}}),
               row_of({{0, "Julian = 21 Dec 1051"}}), row_of({}),
               row_of({}),  // the prompt row, cleared by the empty line
           });
}

TEST_F(QuenvarScreens, LongCountOffsetsAndRefusals) {
    // The first entry lands on -1, which is shown in places and refused on the row below its echo.
    // The second checks the singular "day". In the third the fourth place is 18, though it runs
    // only from 0 to 17, so the entry is refused without an offset being involved.
    type("0.0.0.0.5-6<Enter>0.0.0.0.0+1<Enter>0.0.0.18.0<Enter><Enter>");
    long_count_screen();
    EXPECT_EQ(row(0), row_of({{0, "L.c. = 0.0.0.0.5 minus 6 days"}}));
    EXPECT_EQ(row(1), row_of({{0, "L.c. = 0.0.0.0.-1  Invalid!"}}));
    EXPECT_EQ(row(3), row_of({{0, "L.c. = 0.0.0.0.0 plus 1 day"}}));
    EXPECT_EQ(row(4), row_of({{0, "L.c. = 0.0.0.0.1"}, {43, "M.d.c. =         1"}}));
    EXPECT_EQ(row(9), row_of({{0, "L.c. = 0.0.0.18.0  Invalid!"}}));
}

TEST_F(QuenvarScreens, OffsetsBeyond32BitsAreRefusedAsTyped) {
    // Neither the offset nor the moved count fits 32 bits: no clamped value
    // may appear in place of what was typed.
    type("0.0.0.0.0+99999999999<Enter>13.0.0.0.0+2147483647<Enter>"
         "0.0.0.0.0-2147483648<Enter><Enter>");
    long_count_screen();
    // An offset too wide for 32 bits is left out of the echo altogether.
    EXPECT_EQ(row(0), row_of({{0, "L.c. = 0.0.0.0.0  Invalid!"}}));
    // The offset itself just fits, but with the 1,872,000 days of 13.0.0.0.0 the sum does not, so
    // no moved count follows.
    EXPECT_EQ(row(2), row_of({{0, "L.c. = 13.0.0.0.0 plus 2,147,483,647 days  Invalid!"}}));
    EXPECT_EQ(row(4), row_of({{0, "L.c. = 0.0.0.0.0 minus 2,147,483,648 days"}}));
    // 0 - 2,147,483,648 is the lowest 32-bit value and can still be split into places:
    // -14913*144000 leaves -11,648, then -1*7200 leaves -4,448, -12*360 leaves -128, and -6*20
    // leaves -8. It is refused for being negative, not for its size.
    EXPECT_EQ(row(5), row_of({{0, "L.c. = -14913.-1.-12.-6.-8  Invalid!"}}));
}

TEST_F(QuenvarScreens, WideNumbersKeepABlankAfterTheEqualsSign) {
    type("1/1/1000000 g<Enter><Enter>");
    western_date_screen();
    // Shorter numbers are padded on the left to line up; this one, with its commas 11 characters
    // long, fills the space, and one blank must remain.
    EXPECT_EQ(row(0), row_of({{0, "Gregorian = 1 Jan 1000000"}, {43, "J.d.n. = 366,963,560"}}));
}

TEST_F(QuenvarScreens, WesternDateInAllSixSystems) {
    // The second date has day number 2,456,284, one more than 13.0.0.0.0 (1,872,000 + 584,283),
    // and the third, 552,284, lies before day zero at 584,283. Both keep their western rows but
    // get a sentence instead of the long count and the round dates. The tzolkin date is the same
    // in all six systems; only the haab day moves, from 13 to 16.
    type("12/27/1051 g<Enter>12/22/2012 g<Enter>1/1/-3200 g<Enter><Enter>");
    western_date_screen();
    expect_rows(0, {
                       row_of({{0, "Gregorian = 27 Dec 1051"}, {43, "J.d.n. = 2,105,290"}}),
                       row_of({{0, "Julian = 21 Dec 1051"}, {43, "C.n.   =   584,283"}}),
                       row_of({{0, "L.c. = 10.11.5.0.7"}, {43, "M.d.c. = 1,521,007"}}),
                       row_of({{0, "11 Manik 13 Uo (Yucatan)"}, {43, "11 Manik 14 Uo (Campeche)"}}),
                       row_of({{0, "11 Manik 15 Uo (Tikal)"}, {43, "11 Manik 14 Uo (Mayapan)"}}),
                       row_of({{0, "11 Manik 15 Uo (A)"}, {43, "11 Manik 16 Uo (B)"}}),
                       row_of({}),
                       row_of({{0, "Gregorian = 22 Dec 2012"}, {43, "J.d.n. = 2,456,284"}}),
                       row_of({{0, "Julian = 9 Dec 2012"}, {43, "C.n.   =   584,283"}}),
                       row_of({{0, "Long count date is later than 13.0.0.0.0."}}),
                       row_of({}),
                       row_of({{0, "Gregorian = 1 Jan -3200"}, {43, "J.d.n. =   552,284"}}),
                   });
    EXPECT_EQ(row(13), row_of({{0, "Long count date is earlier than 0.0.0.0.0."}}));
    EXPECT_EQ(round_month_base(), 0);  // the survey of systems puts the settings back
    EXPECT_EQ(converter_settings.year_bearer_set, 2);
}

TEST_F(QuenvarScreens, WesternDateAsksForTheCalendar) {
    // The j answers the calendar question as a single key without Enter, so the characters behind
    // it already belong to the next entry. That one is refused for its hyphens.
    type("7/4/1776<Enter>j12-31-1990<Enter>2/29/1900<Enter><Enter>");
    western_date_screen();
    EXPECT_EQ(row(0), row_of({{0, "Julian = 4 Jul 1776"}, {43, "J.d.n. = 2,369,927"}}));
    EXPECT_EQ(row(1), row_of({{0, "Gregorian = 15 Jul 1776"}, {43, "C.n.   =   584,283"}}));
    EXPECT_EQ(row(7), row_of({{0, "Western date, e.g. 12/31/-999 G: 12-31-1990"}}));
    EXPECT_EQ(row(8), row_of({{0, "Invalid input."}}));
    // 2/29/1900 asks, Enter at the question leaves with the question erased.
    EXPECT_EQ(row(10), row_of({{0, "Western date, e.g. 12/31/-999 G: 2/29/1900"}}));
    EXPECT_EQ(row(11), row_of({}));
    // The high byte of the cursor position is the row: the cursor is back on the entry's row, not
    // on that of the erased question.
    EXPECT_EQ(cursor_get() >> 8, 10);
}

TEST_F(QuenvarScreens, EuropeanOrderPromptsAndReads) {
    converter_settings.date_order = 'E';
    // The second date is the first with day and month exchanged; read day first, its month is 31.
    type("31/12/-999 G<Enter>12/31/-999 G<Enter><Enter>");
    western_date_screen();
    EXPECT_EQ(row(0), row_of({{0, "Gregorian = 31 Dec -999"}, {43, "J.d.n. = 1,356,547"}}));
    EXPECT_EQ(row(7), row_of({{0, "Western date, e.g. 31/12/-999 G: 12/31/-999 G  Invalid!"}}));
}

TEST_F(QuenvarScreens, TzolkinHaabListsTheDaysOfARange) {
    // The first listed day is 79*18,980 + 11,960 = 1,511,380, the calendar round position on top
    // of 79 whole rounds. Names are accepted in capitals and shown in mixed case.
    type("4 AHAU 3 KANKIN<Enter>1000<Enter>1500<Enter><Enter>");
    tzolkin_haab_screen();
    expect_rows(
        0,
        {
            row_of({{0, "Tzolkin/haab: 4 Ahau 3 Kankin"}}),
            row_of({{0, "Possible in:  Tikal  A"}}),
            row_of({{0, "Calendar round position = 11960"}, {43, "C.n.   =   584,283"}}),
            row_of({{0,
                     "Dates in current era within range 1 Jan 1000 through 31 Dec "
                     "1500 (Gregorian)"}}),
            row_of(
                {{2, "M.d.c."}, {17, "L.c."}, {30, "J.d.n."}, {43, "Gregorian"}, {59, "Julian"}}),
            row_of({{0, "1,511,380"},
                    {12, "10.09.18.05.00"},
                    {29, "2,095,663"},
                    {42, "18 Aug 1025"},
                    {57, "12 Aug 1025"}}),
        });
    // Ten days, 18,980 apart.
    for (int i = 0; i < 10; ++i) {
        std::string count = row(5 + i).substr(0, 9);
        int32_t mdc = 1511380 + i * 18980;
        char want[16];
        // The two lower groups need their leading zeros: 1,530,360 would survive without them, but
        // a group such as 094 would lose a digit.
        std::snprintf(want, sizeof want, "%d,%03d,%03d", mdc / 1000000, mdc / 1000 % 1000,
                      mdc % 1000);
        EXPECT_EQ(count, want) << i;
    }
    // The tenth day is 1,682,200; an eleventh, some 52 years on, would fall after 1500.
    EXPECT_EQ(row(15), row_of({}));
}

TEST_F(QuenvarScreens, AYearThatIsNotANumberIsAskedAgain) {
    type("4 AHAU 3 KANKIN<Enter>abc<Enter>1000<Enter>1 5<Enter>1100<Enter><Enter>");
    // The keys are already queued but not yet read, so only tones sounded by the screen itself are
    // counted.
    pc::sim::tones_clear();
    tzolkin_haab_screen();
    EXPECT_EQ(pc::sim::tones().size(), 2u);  // one for each refused year
    // The refused years leave no rows behind: the range stands on row 3, as it does when both
    // years are right at once.
    EXPECT_EQ(row(3), row_of({{0,
                               "Dates in current era within range 1 Jan 1000 through 31 Dec "
                               "1100 (Gregorian)"}}));
    EXPECT_EQ(row(5).substr(0, 9), "1,511,380");
    EXPECT_EQ(row(6).substr(0, 9), "1,530,360");
}

TEST_F(QuenvarScreens, TzolkinHaabRefusals) {
    type("14 Imix 0 Pop<Enter>4 Ahau<Enter>4<Enter>4 Ahau 7 Cumku<Enter><Enter>");
    tzolkin_haab_screen();
    const char* prompt = "Tzolkin/haab date, e.g. 13 Imix 19 Kayub: ";
    // The prompt is 42 cells long, so the typed text starts at column 42. The number 14 is refused
    // because tzolkin numbers end at 13.
    EXPECT_EQ(row(0), row_of({{0, prompt}, {42, "14 Imix 0 Pop"}}));
    EXPECT_EQ(row(1), row_of({{0, "Tzolkin number invalid!"}}));
    EXPECT_EQ(row(4), row_of({{0, "Haab month name not given!"}}));
    EXPECT_EQ(row(7), row_of({{0, "Tzolkin day name not given!"}}));
    EXPECT_EQ(row(9), row_of({{0, "Tzolkin/haab: 4 Ahau 7 Cumku"}}));
    // A day that the current system cannot have is still looked up in the others, and the systems
    // that allow it are named before the refusal.
    EXPECT_EQ(row(10), row_of({{0, "Possible in:  Campeche  Mayapan"}}));
    EXPECT_EQ(row(11), row_of({{0, "Not possible in Tikal system."}}));
}

TEST_F(QuenvarScreens, PictunSubtractionAndSingleNumbers) {
    // Shorter numbers are filled with zeros on the left to eight places. The first difference is
    // 1,840,320,000 - 2,594,896 = 1,837,725,104 days, with borrowing through several places. The
    // last entry has two operators where one is allowed.
    type("1.11.19.0.0.0.0.0 - 18.0.8.0.16<Enter>13.0.0.0.0<Enter>5-6<Enter>1+2+3<Enter><Enter>");
    pictun_screen();
    expect_rows(0, {
                       row_of({{0, "       01.11.19.00.00.00.00.00"}}),
                       row_of({{0, "     - 00.00.00.18.00.08.00.16"}}),
                       row_of({{0, "     = 01.11.18.01.19.11.17.04"}}),
                       row_of({{0, "     = 1,837,725,104 days"}}),
                       row_of({}),
                       row_of({{0, "       00.00.00.13.00.00.00.00"}}),
                       row_of({{0, "     = 1,872,000 days"}}),
                       row_of({}),
                       row_of({{0, "       00.00.00.00.00.00.00.05"}}),
                       row_of({{0, "     - 00.00.00.00.00.00.00.06"}}),
                       row_of({{0, "       Result is less than 0.0.0.0.0.0.0.0!"}}),
                       row_of({}),
                       row_of({{0, "Operation, e.g. 1.11.19.0.0.0.0.0 \xF1 18.0.8.0.16:"}}),
                       row_of({{0, "1+2+3"}}),
                       row_of({{0, "Invalid input"}}),
                   });
}

TEST_F(QuenvarScreens, PictunLargestNumberAndAddition) {
    type("19.19.19.19.19.19.17.19<Enter>1.11.19.0.0.0.0.0 + 18.0.8.0.16<Enter>1<Enter><Enter>");
    pictun_screen();
    // This is 20*1,152,000,000 - 1, the highest value eight places can hold and far beyond 32
    // bits.
    EXPECT_EQ(row(1), row_of({{0, "     = 23,039,999,999 days"}}));
    EXPECT_EQ(row(5), row_of({{0, "     = 01.11.19.18.00.08.00.16"}}));
    EXPECT_EQ(row(6), row_of({}));  // a sum has no day line
    EXPECT_EQ(row(8), row_of({{0, "     = 1 day"}}));
}

TEST_F(QuenvarScreens, DateSequenceFromTheBaseDate) {
    // The blank continues the listing and the Enter behind it stops it; the next date is then
    // typed at a fresh prompt.
    type("0.0.0.0.0<Enter> <Enter>12.19.19.17.19<Enter><Enter>");
    date_sequence_screen();
    expect_rows(0, {
                       row_of({{0, "Press Escape or Enter to stop, any other key to continue."}}),
                       row_of({{0, "Tikal system (Dresden Codex)"}}),
                       row_of({{0, "Tzolkin date"},
                               {15, "Haab date"},
                               {32, "Long count"},
                               {51, "Gregorian"},
                               {67, "Julian"}}),
                       row_of({{0, " 4 Ahau"},
                               {15, " 8 Cumku"},
                               {30, "00.00.00.00.00"},
                               {50, "11 Aug -3113"},
                               {65, " 6 Sep -3113"}}),
                   });
    EXPECT_EQ(row(8).substr(30, 14), "00.00.00.00.05");  // six rows after one key
    EXPECT_EQ(row(9), row_of({}));
    // From the last day but one: that day and 13.0.0.0.0, then it stops.
    EXPECT_EQ(row(13).substr(30, 14), "12.19.19.17.19");
    // 12.19.19.17.19 is day 1,871,999, so the next day carries through every place.
    EXPECT_EQ(row(14).substr(30, 14), "13.00.00.00.00");
    EXPECT_EQ(row(15), row_of({}));
}

TEST_F(QuenvarScreens, DateSequenceRefusesDaysBeforeTheEra) {
    type("1/1/-3200 g<Enter>1.2.3.18.0<Enter><Enter>");
    date_sequence_screen();
    // The refusal stands on a row of its own, whole, below the typed date.
    EXPECT_EQ(row(0).substr(54), "1/1/-3200 g" + std::string(15, ' '));
    EXPECT_EQ(row(1), row_of({{0, "Long count date is earlier than 0.0.0.0.0."}}));
    EXPECT_EQ(row(3).substr(54), std::string("1.2.3.18.0   Invalid!") + std::string(5, ' '));
}

TEST_F(QuenvarScreens, AboutTodayFromTheClock) {
    // From this clock year no date is asked for, so the single Enter is for the closing prompt.
    // 2,448,258 - 584,283 gives the 1,863,975 days.
    pc::sim::clock_set(1991, 1, 1);
    type("<Enter>");
    about_today_screen();
    // Started on row 0, the screen first moves down one line.
    EXPECT_EQ(row(0), row_of({}));
    expect_rows(
        1,
        {
            row_of(
                {{0, "Today's date is 1 Jan 1991 in the Gregorian calendar.  This corresponds"}}),
            row_of({{0,
                     "to 19 Dec 1990 in the Julian calendar.  The Julian day number is "
                     "2,448,258."}}),
            row_of(
                {{0, "Using the correlation number 584,283 (Thompson) today is 1,863,975 days"}}),
            row_of({{0, "since day 0.0.0.0.0 and the long count for today is 12.18.17.12.15."}}),
            row_of({{0, "In the Tikal system (Dresden Codex) the Mayan tzolkin date is 13 Men"}}),
            row_of({{0, "and the Mayan haab date is 8 Kankin."}}), row_of({}),
            row_of({}),  // the closing prompt, cleared by Enter
        });
}

TEST_F(QuenvarScreens, AboutTodayAsksBefore1990AndMarksTheNewEra) {
    pc::sim::clock_set(1985, 1, 1);
    // The first entry is refused for its hyphens, the second is day 1,872,000, exactly 13.0.0.0.0,
    // and the last Enter closes the screen.
    type("12-21-2012<Enter>12/21/2012<Enter><Enter>");
    about_today_screen();
    EXPECT_EQ(row(0), row_of({{0, "Today's date: e.g. 12/31/1990: 12-21-2012   Invalid input!"}}));
    // The typed date's row gives way to the results.
    EXPECT_EQ(
        row(2),
        row_of({{0, "Today's date is 21 Dec 2012 in the Gregorian calendar.  This corresponds"}}));
    std::string flow = screen_flow();
    EXPECT_NE(flow.find("long count for today is 13.0.0.0.0."), std::string::npos);
    EXPECT_NE(flow.find("  Today is the first day of the new era!"), std::string::npos);
}

TEST_F(QuenvarScreens, AboutTodayAfterTheEra) {
    // Eleven days past 13.0.0.0.0 no conversion is shown any more.
    pc::sim::clock_set(2013, 1, 1);
    type("<Enter>");
    about_today_screen();
    expect_rows(1, {row_of({{0, "The End of History has been reached."}}),
                    row_of({{0,
                             "Suggest you consult elfs (extraterrestrial life forms) now on "
                             "Earth."}}),
                    row_of({}), row_of({})});
}

TEST_F(QuenvarScreens, ReferencePages) {
    reference_page_1();
    EXPECT_EQ(row(0), row_of({{0, " Tzolkin days   Haab months"}}));
    EXPECT_EQ(row(2), row_of({{0, " Imix"}, {19, "Pop"}, {36, "In display of results:"}}));
    EXPECT_EQ(row(19), row_of({{0, " Eznab"}, {19, "Cumku"}, {36, "Escalona Ramos 679,108"}}));
    EXPECT_EQ(row(21), row_of({{0, " Ahau"}}));
    EXPECT_EQ(row(24), row_of({{36, "Press Spacebar for next screen"}}));
    // The row comparisons see characters only, so the colour attribute is checked separately, at
    // one cell.
    EXPECT_EQ(pc::sim::screen_attr(12, 40), 0x1F);
    // The second page is drawn over the first with no clearing by the test; comparing whole rows
    // also shows that nothing of the first page remains in them.
    reference_page_2();
    EXPECT_EQ(row(0), row_of({{0, " Year bearers            Month base       Name"}}));
    EXPECT_EQ(row(4),
              row_of({{0, " Kan, Muluc, Ix, Cauac       1       Mayapan system (Madrid Codex)"}}));
    EXPECT_EQ(row(24),
              row_of({{0, " 1 Gregorian year = 365.2425 days     1 Julian year = 365.25 days"}}));
}

}  // namespace
}  // namespace quenvar
