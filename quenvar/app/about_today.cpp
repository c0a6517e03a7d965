// About today: today's date in both Western calendars, its day numbers,
// long count and calendar round.
#include "platform/clock.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/out.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

// Shows today's date in both calendars with its Julian day number, long count and calendar round.
// The date comes from the clock, or from the user when the clock's year is before 1990. Either way
// it comes with a Julian day number, and the screen prints the results only when that number lies
// within the two limits here, both included. about_today_echo does the printing and does not test
// those limits itself.
constexpr int32_t jdn_end_of_era = 2456283;  // 21 December 2012
constexpr int32_t jdn_far_past = 987000;     // 19 March -2010

}  // namespace

// The first date is printed from today as given, while everything after it is worked out from jdn,
// so both must name the same day. The buffers num and date are reused, so each must be printed
// before it is filled again.
void about_today_echo(CalDate today, int32_t jdn) {
    char num[32], date[40];
    // On the command line (weekdays on) each date begins with its weekday.
    western_day_format(today, false, date, sizeof date);
    echo_printf("Today's date is %s in the Gregorian calendar.  This corresponds\n", date);
    CalDate julian{};
    jdn_to_date(jdn, &julian, 'J');
    western_day_format(julian, false, date, sizeof date);
    echo_printf("to %s in the Julian calendar.", date);
    echo_printf("  The Julian day number is %s.\n", commas(jdn, num));
    // Days since 0.0.0.0.0: with a correlation number of 584283, day 2456283 gives 1,872,000,
    // which is the long count 13.0.0.0.0.
    int32_t mdc = jdn - converter_settings.correlation_number;
    echo_printf("Using the correlation number %s", converter_settings.correlation_text);
    echo_printf(" today is %s days\n", commas(mdc, num));
    result_text("since day 0.0.0.0.0 and the long count for today is ");
    if (mdc < 0) {
        result_text("prior to 0.0.0.0.0.");
    } else if (mdc > converter_state.last_result_day) {
        result_text("after 13.0.0.0.0.");
    } else {
        LongCount lc;
        mdc_to_long_count(mdc, &lc);
        print_long_count(lc, false);
        RoundDate rd{};
        mdc_to_round(mdc, &rd);
        echo_printf(".\nIn the %s the Mayan tzolkin date is %d %s", system_long_name(),
                    rd.tz_number, rd.tz_name);
        echo_printf("\nand the Mayan haab date is %d %s.", rd.haab_day, rd.haab_name);
        // The number of a month's first day comes from round_month_base(). This test goes first,
        // so a New Year's Day that is also era_last_day gets only this message and one tone.
        if (rd.haab_day == round_month_base() && rd.haab_month == 0) {
            result_text("  Today is New Year's Day.");
            tone_error();
        } else if (mdc == era_last_day) {
            result_text("  Today is the first day of the new era!");
            for (int i = 0; i < 3; ++i) tone_error();
        }
    }
    result_text("\n\n");
}

CalDate clock_date() {
    pc::DosDate now;
    pc::dos_date_get(&now);
    CalDate today{};
    today.day = static_cast<int16_t>(now.day);
    today.month = static_cast<int16_t>(now.month);
    today.year = now.year;
    return today;
}

void about_today_screen() {
    CalDate today = clock_date();
    int32_t jdn = 0;
    // A DOS clock that was never set starts at 1980, and so leads to the question below.
    if (today.year >= 1990) {
        jdn = date_to_jdn(&today, 'G');
    } else {
        DateEntry e;
        EntryResult r;
        while ((r = read_western_date(screen_about_today, &e)) == entry_invalid) {
        }
        if (r == entry_leave) return;
        today = e.date;
        jdn = e.jdn;
        erase_input_rows(e.asked);  // the results replace the typed date
    }
    if (cursor_row() == 0) out_text("\n");
    if (jdn > jdn_end_of_era) {
        out_text(
            "The End of History has been reached.\nSuggest you consult elfs (extraterrestrial "
            "life forms) now on Earth.\n\n");
    } else if (jdn < jdn_far_past) {
        out_text(
            "We have apparently travelled over 4,000 years into the past.\nSuggest you consult "
            "Egyptian or Babylonian priests.\n\n");
    } else {
        about_today_echo(today, jdn);
    }
    out_text("Press Enter for menu screen ...");
    key_wait_for(&converter_state.screen, 0x0D, 0);
    // When keys_ended() holds, the screen returns at once and the prompt row is not cleared.
    if (keys_ended()) return;
    clear_row_here_plain();
}

}  // namespace quenvar
