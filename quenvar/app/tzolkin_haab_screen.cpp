// Tzolkin/haab -> Long count and Western dates: the systems a date occurs
// in, its calendar round position and its days within a range of years.
#include <cstdio>
#include <initializer_list>

#include "quenvar/app/app_state.h"
#include "quenvar/app/out.h"
#include "quenvar/app/round_lookup.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/scan.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/field.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"
#include "toolkit/text/older/text_ops.h"

namespace quenvar {

// The text is a printf format: the haab_number_base one takes the system's name for its %s, and
// the others ignore that argument. The default stands for the missing haab month name, so a status
// without a case of its own would get that text too.
const char* round_status_message(int status) {
    switch (status) {
        case round_bad_tz_number:
            return "\nTzolkin number invalid!\n\n";
        case round_bad_tz_name:
            return "\nTzolkin day name is invalid!\n\n";
        case round_bad_haab_number:
            return "\nHaab number is invalid!\n\n";
        case round_haab_number_base:
            return "\nIn the %s system this haab number is invalid!\n\n";
        case round_uayeb_too_long:
            return "\nUayeb has only five days!\n\n";
        case round_bad_haab_name:
            return "\nHaab month name is invalid!\n\n";
        case round_no_tz_name:
            return "\nTzolkin day name not given!\n\n";
        default:
            return "\nHaab month name not given!\n\n";
    }
}

// Reads number, word, number, word and stops at the first part that does not scan; the parts after
// it keep the values of a fresh RoundEntry. "13 Imix 19 Kayub" gives tz_number 13, tz_name "Imix",
// haab_day 19 and haab_name "Kayub". Nothing is reported here: round_entry_check finds what is
// missing or wrong.
void round_entry_parse(const char* line, RoundEntry* t) {
    *t = RoundEntry{};
    const char* p = line;
    int32_t n = 0;
    if (scan_int(&p, &n)) {
        t->rd.tz_number = clamp16(n);
        if (scan_word(&p, t->tz_name, sizeof t->tz_name) && scan_int(&p, &n)) {
            t->rd.haab_day = clamp16(n);
            scan_word(&p, t->haab_name, sizeof t->haab_name);
        }
    }
}

// Works on its own RoundDate and leaves the entry alone, so one entry can be checked again after
// each change of system, as round_possible_systems does.
RoundDate round_entry_check(const RoundEntry& t) {
    RoundDate rd = t.rd;
    rd.tz_name = t.tz_name;
    rd.haab_name = t.haab_name;
    round_validate(&rd);
    return rd;
}

// Returns 1 only when nothing but spaces follows the number. A number beyond 32 bits leaves *year
// as it was; with other text behind the number the answer is 0, but *year has been set by then.
int year_text_read(const char* text, int32_t* year) {
    const char* p = text;
    int64_t wide = 0;
    if (!scan_wide(&p, &wide)) return 0;
    while (*p == ' ') ++p;
    // A year beyond 32 bits is no year, not the nearest one that is.
    if (wide < INT32_MIN || wide > INT32_MAX) return 0;
    *year = static_cast<int32_t>(wide);
    return *p == 0;
}

namespace {

// Over a padded date ("21 Dec 2012") the screen's names stand a column or
// two in; the command line's over the weekday that starts the date.
constexpr DateColumns screen_range = {79, 42, 57, 43, 59};
constexpr DateColumns wide_range = {127, 42, 61, 42, 61};

// Must take its columns from the same pair as day_row, or the names no longer stand over their
// numbers.
void heading(char* line) {
    const DateColumns& c = date_columns(screen_range, wide_range);
    older::text_blanks(line, c.most);
    older::text_overwrite_all(line, 2, "M.d.c.");
    older::text_overwrite_all(line, 17, "L.c.");
    older::text_overwrite_all(line, 30, "J.d.n.");
    heading_put_dates(line, c);
    line_trim_end(line);
}

void day_row(int32_t x) {
    const DateColumns& c = date_columns(screen_range, wide_range);
    char line[table_row_room], piece[40];
    int len = 0;
    line[0] = 0;
    row_put(line, &len, c.most, 0, commas(x, piece));
    LongCount lc;
    mdc_to_long_count(x, &lc);
    long_count_format(lc, true, piece, sizeof piece);
    row_put(line, &len, c.most, 12, piece);
    // x counts days from the start of the Mayan count, and the correlation number is the Julian
    // day number of its day 0: with 584283, day 0 shows as 584,283.
    int32_t jdn = x + converter_settings.correlation_number;
    row_put(line, &len, c.most, 29, commas(jdn, piece));
    row_put_dates(line, &len, c, jdn);
    result_text(line);
}

// Reads a year field after its prompt; false on an empty line.  A text
// that is not a number is refused with the tone and asked for again.
bool read_year(const char* prompt, char* text) {
    for (;;) {
        out_text(prompt);
        field_input(&converter_state.screen, text, 6);
        // The end of the keys gives the same false as an empty line, so list_range asks keys_ended
        // again to tell the two apart.
        if (keys_ended()) return false;
        older::text_trim(text);
        if (text[0] == 0) return false;
        int32_t year = 0;
        if (year_text_read(text, &year)) return true;
        tone_error();
        // The refused row is emptied because the loop prints the prompt again.
        clear_row_here_plain();
    }
}

// Steps 10 to 18: the days carrying the date within a range of years.
void list_range(int32_t position) {
    char first[8], last[8];
    if (!read_year("Enter beginning year: ", first)) {
        if (keys_ended()) return;
        clear_row_here_plain();
        result_text("\n");
        return;
    }
    out_text("\n");
    if (!read_year("Enter ending year: ", last)) {
        if (keys_ended()) return;
        cursor_previous_row();
        int row = cursor_row();
        // Two rows go: the answered beginning year and the empty ending year below it.
        clear_rect_plain(row, 0, row + 1, 79);
        out_text("\n");
        return;
    }
    RoundRange range{};
    if (!round_range_set(first, last, &range)) {
        out_text("\nEnding year cannot precede beginning year.\n\n");
        tone_error();
        return;
    }
    cursor_previous_row();
    int row = cursor_row();
    clear_rect_plain(row, 0, row + 1, 79);
    round_echo_range(position, range, true);
}

}  // namespace

// Turns 1 January of the first year and 31 December of the last into day counts. With correlation
// 584283, the year 2012 for both gives 2455928 - 584283 = 1871645 and 2456293 - 584283 = 1872010.
// The range keeps the two texts for its title, so the caller's buffers must outlive it.
int round_range_set(const char* first, const char* last, RoundRange* range) {
    int32_t y1 = 0, y2 = 0;
    year_text_read(first, &y1);
    year_text_read(last, &y2);
    // A year whose day numbers lie beyond 32 bits has no valid date: the
    // range then starts after every day, or ends before every day, that
    // the day numbers reach.
    constexpr int64_t beyond = int64_t{1} << 40;
    CalDate d{1, 1, 0, 0, 0};
    d.year = y1;
    int64_t jdn = date_to_jdn(&d, 'G');
    range->first_mdc = d.valid  ? jdn - converter_settings.correlation_number
                       : y1 < 0 ? -beyond
                                : beyond;
    d = CalDate{31, 12, 0, 0, 0};
    d.year = y2;
    jdn = date_to_jdn(&d, 'G');
    range->last_mdc = d.valid  ? jdn - converter_settings.correlation_number
                      : y2 < 0 ? -beyond
                               : beyond;
    range->first = first;
    range->last = last;
    return y2 >= y1 && range->last_mdc >= range->first_mdc;
}

// Rounds up to the first day at or after the range's start that lies whole rounds from position.
// If round_days is 18980, position 100 and start 40000 give (39900 + 18979) / 18980 = 3 rounds, so
// day 57040. A start before position leaves position itself, so no earlier day is listed.
int64_t round_first_day(int32_t position, const RoundRange& range) {
    int64_t x = position;
    if (x < range.first_mdc) x += (range.first_mdc - x + round_days - 1) / round_days * round_days;
    return x;
}

void round_echo_range(int32_t position, const RoundRange& range, bool paged) {
    int64_t x = round_first_day(position, range);
    echo_printf("Dates in current era within range 1 Jan %s through 31 Dec %s (Gregorian)\n",
                range.first, range.last);
    char head[table_row_room];
    heading(head);
    result_text(head);
    int count = 0, page_rows = 19;
    // The second bound ends the list when last_mdc is the far value 2^40 of round_range_set.
    for (; x <= range.last_mdc && x <= converter_state.last_result_day; x += round_days) {
        result_text("\n");
        // The pause comes before the row that would fill the page: 18 rows are shown first, then
        // 23 on each later page. The count restarts at 1 because the waiting row is the first
        // below the repeated heading.
        if (paged && ++count == page_rows) {
            out_text("Press a key to continue ...");
            key_read(&converter_state.screen);
            if (keys_ended()) return;
            clear_line_here();
            out_text(head);
            out_text("\n");
            page_rows = 24;
            count = 1;
        }
        day_row(static_cast<int32_t>(x));
    }
    result_text("\n\n");
}

// Tries the two month bases with three year-bearer sets each, hence room for six names. The trial
// switches the converter's own settings, so they are noted first and must be put back before
// returning.
int round_possible_systems(const RoundEntry& t, const char* names[6]) {
    const int base = round_month_base(), set = converter_settings.year_bearer_set;
    int n = 0;
    for (int b = 0; b <= 1; ++b) {
        for (int s : {2, 1, 0}) {
            round_system_set(b, s);
            RoundDate copy = round_entry_check(t);
            if (copy.status == round_ok && round_in_system(copy)) names[n++] = system_short_name();
        }
    }
    round_system_set(base, set);
    return n;
}

// Returns the calendar round position, or -1 when the date fits no system or not the one now set.
// In the second case the systems that do fit have already been listed.
int32_t round_echo_lookup(const RoundEntry& t) {
    RoundDate rd = round_entry_check(t);
    result_text("Tzolkin/haab: ");
    print_round(rd, false, false);
    result_text("\nPossible in:  ");
    const char* names[6];
    int n = round_possible_systems(t, names);
    for (int i = 0; i < n; ++i) echo_printf(i ? "  %s" : "%s", names[i]);
    if (n == 0) {
        result_text("no known system\n\n");
        return -1;
    }
    rd = round_entry_check(t);
    if (!round_in_system(rd)) {
        echo_printf("\nNot possible in %s system.\n\n", system_short_name());
        return -1;
    }
    result_text("\n");
    int32_t position = round_position(rd);
    echo_printf("Calendar round position = %ld", static_cast<long>(position));
    print_labelled_number("C.n.  ", converter_settings.correlation_number);
    return position;
}

void tzolkin_haab_screen() {
    for (;;) {
        char line[24];
        out_text("Tzolkin/haab date, e.g. 13 Imix 19 Kayub: ");
        field_input(&converter_state.screen, line, 23);
        if (keys_ended()) return;
        older::text_trim(line);
        if (line[0] == 0) {
            clear_row_here_plain();
            return;
        }
        RoundEntry t;
        round_entry_parse(line, &t);
        RoundDate rd = round_entry_check(t);
        if (rd.status != round_ok) {
            // The name is passed for every status, since only one of the messages uses it.
            out_printf(round_status_message(rd.status), system_short_name());
            tone_error();
            continue;
        }
        cursor_set(cursor_row(), 0);
        clear_line_here();
        int32_t position = round_echo_lookup(t);
        // After -1 no years are asked for and the loop goes on to the next date. If the keys end
        // inside list_range, the keys_ended test after the next field_input leaves the screen.
        if (position >= 0) list_range(position);
    }
}

}  // namespace quenvar
