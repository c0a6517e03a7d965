// Date sequence: a start day and the days after it, three rows at a time.
#include <cstdio>
#include <cstring>

#include "quenvar/app/app_state.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/out.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/tone.h"
#include "toolkit/text/older/text_ops.h"

namespace quenvar {

namespace {

// The columns of a sequence's rows: the screen's fit its 80 columns; the
// command line's (weekdays on) have room for a weekday before each date
// and for the wide fields of the days past the era, each kept a blank from
// the next.
struct SequenceColumns {
    int most;  // the longest row
    int gregorian, julian;
};
constexpr SequenceColumns screen_sequence = {79, 50, 65};
constexpr SequenceColumns wide_sequence = {127, 50, 69};
constexpr int sequence_row_room = 128;

const SequenceColumns& sequence_columns() {
    return converter_state.weekdays_shown ? wide_sequence : screen_sequence;
}

// The screen's row of one day: tzolkin, haab, long count, Gregorian, Julian.
void screen_row(int32_t mdc, char* line) {
    older::text_blanks(line, 79);
    char piece[40];
    RoundDate rd{};
    mdc_to_round(mdc, &rd);
    std::snprintf(piece, sizeof piece, "%2d %s", rd.tz_number, rd.tz_name);
    older::text_overwrite_all(line, 0, piece);
    std::snprintf(piece, sizeof piece, "%2d %s", rd.haab_day, rd.haab_name);
    older::text_overwrite_all(line, 15, piece);
    LongCount lc;
    mdc_to_long_count(mdc, &lc);
    long_count_format(lc, true, piece, sizeof piece);
    older::text_overwrite_all(line, 30, piece);
    int32_t jdn = mdc + converter_settings.correlation_number;
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    western_date_format(d, true, piece, sizeof piece);
    older::text_overwrite_all(line, 50, piece);
    jdn_to_date(jdn, &d, 'J');
    western_date_format(d, true, piece, sizeof piece);
    older::text_overwrite_all(line, 65, piece);
    line_trim_end(line);
}

// The command line's row of the same fields, the dates with their weekday.
void wide_row(int32_t mdc, char* line) {
    const SequenceColumns& c = wide_sequence;
    char piece[40];
    int len = 0;
    line[0] = 0;
    RoundDate rd{};
    mdc_to_round(mdc, &rd);
    std::snprintf(piece, sizeof piece, "%2d %s", rd.tz_number, rd.tz_name);
    row_put(line, &len, c.most, 0, piece);
    std::snprintf(piece, sizeof piece, "%2d %s", rd.haab_day, rd.haab_name);
    row_put(line, &len, c.most, 15, piece);
    LongCount lc;
    mdc_to_long_count(mdc, &lc);
    long_count_format(lc, true, piece, sizeof piece);
    row_put(line, &len, c.most, 30, piece);
    int32_t jdn = mdc + converter_settings.correlation_number;
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    western_day_format(d, true, piece, sizeof piece);
    row_put(line, &len, c.most, c.gregorian, piece);
    jdn_to_date(jdn, &d, 'J');
    western_day_format(d, true, piece, sizeof piece);
    row_put(line, &len, c.most, c.julian, piece);
}

void list_days(int32_t mdc) {
    out_text("Press Escape or Enter to stop, any other key to continue.\n");
    sequence_echo_heading();
    for (int counter = 0;;) {
        sequence_echo_row(mdc);
        if (++mdc > era_last_day) break;
        if (++counter == 3) {
            counter = 0;
            int c = key_read(&converter_state.screen) & 0xFF;
            if (c == 0x1B || c == 0x0D) break;
        }
    }
    result_text("\n\n");
}

}  // namespace

void sequence_echo_heading() {
    const SequenceColumns& c = sequence_columns();
    bool wide = &c == &wide_sequence;
    char line[sequence_row_room];
    result_text(system_long_name());
    older::text_blanks(line, c.most);
    older::text_overwrite_all(line, 0, "Tzolkin date");
    older::text_overwrite_all(line, 15, "Haab date");
    older::text_overwrite_all(line, 32, "Long count");
    // Over a padded date ("21 Dec 2012") a column or two in; over a
    // weekday at its start.
    older::text_overwrite_all(line, wide ? c.gregorian : c.gregorian + 1, "Gregorian");
    older::text_overwrite_all(line, wide ? c.julian : c.julian + 2, "Julian");
    line_trim_end(line);
    result_text("\n");
    result_text(line);
}

void sequence_echo_row(int32_t mdc) {
    char line[sequence_row_room];
    if (converter_state.weekdays_shown)
        wide_row(mdc, line);
    else
        screen_row(mdc, line);
    result_text("\n");
    result_text(line);
}

void date_sequence_screen() {
    for (;;) {
        DateEntry e;
        EntryResult r = read_western_date(screen_date_sequence, &e);
        if (r == entry_leave) return;
        if (r == entry_invalid) continue;
        int32_t mdc = r == entry_long ? long_count_to_mdc(e.lc) : e.jdn - converter_settings.correlation_number;
        if (mdc < era_first_day) {
            // The day conversions are defined from 0.0.0.0.0 on: refused with
            // the sentence the Western date screen gives for such days, on a
            // row of its own below the typed date.
            out_text("\nLong count date is earlier than 0.0.0.0.0.");
            tone_error();
            result_text("\n\n");
            continue;
        }
        erase_input_rows(e.asked);
        list_days(mdc);
    }
}

}  // namespace quenvar
