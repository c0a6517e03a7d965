// The result-line builders in rooms of every size: what fits is the start
// of the whole text, cut where the room ends, whether a builder writes its
// piece straight in or piece by piece.
#include "quenvar/app/result_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/long_count.h"

namespace quenvar {
namespace {

// The text built in a room of n bytes (the terminating zero counted).
std::string built(int n, const std::function<void(TextBuild&)>& build) {
    char out[160];
    TextBuild b = text_build(out, n);
    build(b);
    build_end(b, out);
    return out;
}

void expect_cut_anywhere(const std::string& whole, const std::function<void(TextBuild&)>& build) {
    EXPECT_EQ(built(160, build), whole);
    for (int n = 1; n <= static_cast<int>(whole.size()) + 1; ++n)
        EXPECT_EQ(built(n, build), whole.substr(0, static_cast<size_t>(n - 1))) << "room " << n;
}

TEST(QuenvarResultLines, LongCountsInEveryRoom) {
    const LongCount counts[] = {{9, 9, 16, 0, 0}, {13, 0, 0, 0, 0}, {0, 0, 0, 0, -1},
                                {-14913, -19, -19, -17, -19}, {32767, 32767, 100, 99, 10},
                                {-32768, -32768, -32768, -32768, -32768}};
    for (const LongCount& lc : counts)
        for (bool padded : {false, true}) {
            char whole[64];
            std::snprintf(whole, sizeof whole, padded ? "%02d.%02d.%02d.%02d.%02d" : "%d.%d.%d.%d.%d",
                          lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin);
            expect_cut_anywhere(whole, [&](TextBuild& b) { long_count_build(b, lc, padded); });
        }
}

TEST(QuenvarResultLines, WesternDatesInEveryRoom) {
    const CalDate dates[] = {{21, 12, 2012, 0, 1}, {1, 1, -3113, 0, 1}, {9, 0, 0, 0, 0},
                             {-32768, 13, INT32_MIN, 0, 0}, {31, 12, INT32_MAX, 0, 1}};
    for (const CalDate& d : dates)
        for (bool padded : {false, true}) {
            int m = d.month >= 1 && d.month <= 12 ? d.month : 0;
            char whole[64];
            std::snprintf(whole, sizeof whole, padded ? "%2d %s %ld" : "%d %s %ld", d.day,
                          month_abbrevs[m], static_cast<long>(d.year));
            expect_cut_anywhere(whole, [&](TextBuild& b) { western_date_build(b, d, padded); });
        }
}

TEST(QuenvarResultLines, TzolkinHaabDatesInEveryRoom) {
    round_system_set(0, 2);
    RoundDate rd{};
    mdc_to_round(1366560, &rd);
    RoundDate typed = rd;
    typed.tz_name = "a-name-typed-longer-than-any";
    typed.tz_number = -32768;
    // A day of every name and of every month, names of every length: the
    // tables' names are copied at a constant length.
    std::vector<RoundDate> dates = {rd, typed};
    for (int32_t n = 0; n < 365; n += 3) {
        mdc_to_round(n, &rd);
        dates.push_back(rd);
    }
    for (const RoundDate& r : dates)
        for (bool padded : {false, true})
            for (bool sys : {false, true}) {
                char whole[96];
                std::snprintf(whole, sizeof whole, padded ? "%2d %s %2d %s" : "%d %s %d %s",
                              r.tz_number, r.tz_name, r.haab_day, r.haab_name);
                std::string text = std::string(whole) +
                                   (sys ? std::string(" (") + system_short_name() + ")" : "");
                expect_cut_anywhere(text, [&](TextBuild& b) { round_build(b, r, padded, sys); });
            }
}

TEST(QuenvarResultLines, LabelledNumbersFromAnyColumnInEveryRoom) {
    struct Case {
        int column;  // where the line being built stands
        int32_t n;
    };
    const Case cases[] = {{0, 0},         {7, 1366560},   {20, -584283},  {42, 999999999},
                          {43, INT32_MIN}, {50, INT32_MAX}, {79, 1234567890}};
    for (const Case& c : cases) {
        char num[32];
        std::snprintf(num, sizeof num, "%d", c.n);
        // The grouped number of the reference: commas put into the digits.
        std::string digits = num[0] == '-' ? num + 1 : num, grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        if (c.n < 0) grouped = "-" + grouped;
        std::string whole = std::string(c.column < 43 ? static_cast<size_t>(43 - c.column) : 0, ' ') +
                            "J.d.n. =" +
                            std::string(grouped.size() < 10 ? 10 - grouped.size() : 1, ' ') +
                            grouped + "\n";
        expect_cut_anywhere(whole, [&](TextBuild& b) {
            b.line_column = c.column;
            labelled_number_build(b, "J.d.n.", c.n);
        });
        // After its line end, what follows starts at column 0.
        std::string after = built(160, [&](TextBuild& b) {
            b.line_column = c.column;
            labelled_number_build(b, "J.d.n.", c.n);
            build_to_column(b, 3);
            build_char(b, '|');
        });
        EXPECT_EQ(after, whole + "   |");
    }
}

}  // namespace
}  // namespace quenvar
