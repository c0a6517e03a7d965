// Western date -> Long count and Tzolkin/haab dates in all six systems.
#include "quenvar/app/app_state.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/out.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"

namespace quenvar {

// Shows a typed Western date in the other Western calendar, as a Long count and in the six
// systems. The screen loop reads until the user leaves, erases the input rows and hands each
// accepted entry to the echo, which works from the entry's day number. Days outside the era end
// with a message before the shared system settings are touched; otherwise these are switched for
// each system and then restored.
void western_date_echo(const DateEntry& e) {
    print_western_date(e.date, e.letter, false);
    print_labelled_number("J.d.n.", e.jdn);
    char other = e.letter == 'J' ? 'G' : 'J';
    CalDate d{};
    jdn_to_date(e.jdn, &d, other);
    print_western_date(d, other, false);
    print_labelled_number("C.n.  ", converter_settings.correlation_number);
    int32_t mdc = e.jdn - converter_settings.correlation_number;
    if (mdc < era_first_day) return result_text("Long count date is earlier than 0.0.0.0.0.");
    if (mdc > converter_state.last_result_day)
        return result_text("Long count date is later than 13.0.0.0.0.");
    LongCount lc;
    mdc_to_long_count(mdc, &lc);
    result_text("L.c. = ");
    print_long_count(lc, false);
    print_labelled_number("M.d.c.", mdc);
    // Every system in turn; the user's settings come back afterwards.
    const int base = round_month_base(), set = converter_settings.year_bearer_set;
    int shown = 0;
    for (int b = 0; b <= 1; ++b) {
        for (int s = 0; s <= 2; ++s) {
            round_system_set(b, s);
            RoundDate rd{};
            mdc_to_round(mdc, &rd);
            print_round(rd, true, true);
            ++shown;
            // Two systems share a row: after the 1st, 3rd and 5th the output moves on to
            // result_column, after the 2nd and 4th a new row starts. The 6th ends without one, as
            // the screen adds its own line ends.
            if (shown % 2 == 1)
                echo_to_column(result_column);
            else if (shown < 6)
                result_text("\n");
        }
    }
    round_system_set(base, set);
}

void western_date_screen() {
    for (;;) {
        DateEntry e;
        EntryResult r = read_western_date(screen_western_date, &e);
        if (r == entry_leave) return;
        if (r == entry_invalid) continue;
        erase_input_rows(e.asked);
        western_date_echo(e);
        result_text("\n\n");
    }
}

}  // namespace quenvar
