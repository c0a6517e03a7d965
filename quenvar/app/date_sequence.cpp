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

// Over a padded date ("21 Dec 2012") the screen's names stand a column or
// two in; the command line's over the weekday that starts the date.
constexpr DateColumns screen_sequence = {79, 50, 65, 51, 67};
constexpr DateColumns wide_sequence = {127, 50, 69, 50, 69};

// The row of one day: tzolkin, haab, long count, Gregorian, Julian.
void sequence_row(int32_t mdc, char* line) {
    const DateColumns& c = date_columns(screen_sequence, wide_sequence);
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
    row_put_dates(line, &len, c, mdc + converter_settings.correlation_number);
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
            if (keys_ended()) return;
            if (c == 0x1B || c == 0x0D) break;
        }
    }
    result_text("\n\n");
}

}  // namespace

void sequence_echo_heading() {
    const DateColumns& c = date_columns(screen_sequence, wide_sequence);
    char line[table_row_room];
    result_text(system_long_name());
    older::text_blanks(line, c.most);
    older::text_overwrite_all(line, 0, "Tzolkin date");
    older::text_overwrite_all(line, 15, "Haab date");
    older::text_overwrite_all(line, 32, "Long count");
    heading_put_dates(line, c);
    line_trim_end(line);
    result_text("\n");
    result_text(line);
}

void sequence_echo_row(int32_t mdc) {
    char line[table_row_room];
    sequence_row(mdc, line);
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
