// Tzolkin/haab -> Long count and Western dates: the systems a date occurs
// in, its calendar round position and its days within a range of years.
#include <cstdio>
#include <initializer_list>

#include "quenvar/app/out.h"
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

namespace {

const char* status_message(int status) {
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

// The entered date and the names it was typed with.
struct Typed {
    char tz_name[24];
    char haab_name[24];
    RoundDate rd;
};

RoundDate checked(const Typed& t) {
    RoundDate rd = t.rd;
    rd.tz_name = t.tz_name;
    rd.haab_name = t.haab_name;
    round_validate(&rd);
    return rd;
}

void heading(char* line) {
    older::text_blanks(line, 79);
    older::text_overwrite_all(line, 2, "M.d.c.");
    older::text_overwrite_all(line, 17, "L.c.");
    older::text_overwrite_all(line, 30, "J.d.n.");
    older::text_overwrite_all(line, 43, "Gregorian");
    older::text_overwrite_all(line, 59, "Julian");
}

// Appends text at column col of line, blanks filling up to it.
void put_at(char* line, int* len, int col, const char* text) {
    while (*len < col) line[(*len)++] = ' ';
    while (*text && *len < 79) line[(*len)++] = *text++;
    line[*len] = 0;
}

void day_row(int32_t x) {
    char line[80], piece[40];
    int len = 0;
    line[0] = 0;
    put_at(line, &len, 0, commas(x, piece));
    LongCount lc;
    mdc_to_long_count(x, &lc);
    long_count_format(lc, true, piece, sizeof piece);
    put_at(line, &len, 12, piece);
    int32_t jdn = x + correlation_number;
    put_at(line, &len, 29, commas(jdn, piece));
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    western_date_format(d, true, piece, sizeof piece);
    put_at(line, &len, 42, piece);
    jdn_to_date(jdn, &d, 'J');
    western_date_format(d, true, piece, sizeof piece);
    put_at(line, &len, 57, piece);
    echo_text(line);
}

// A typed year read the standard decimal way: text without digits is 0.
int32_t year_of(const char* text) {
    int32_t y = 0;
    return scan_int(&text, &y) ? y : 0;
}

// Reads a year field; false on an empty line.
bool read_year(char* text) {
    field_input(text, 6);
    older::text_trim(text);
    return text[0] != 0;
}

// Steps 10 to 18: the days carrying the date within a range of years.
void list_range(int32_t position) {
    char first[8], last[8];
    out_text("Enter beginning year: ");
    if (!read_year(first)) {
        clear_row_here_plain();
        echo_text("\n");
        return;
    }
    CalDate d{1, 1, 0, 0, 0};
    d.year = year_of(first);
    int64_t mdc1 = int64_t{date_to_jdn(&d, 'G')} - correlation_number;
    out_text("\nEnter ending year: ");
    if (!read_year(last)) {
        cursor_previous_row();
        int row = cursor_row();
        clear_rect_plain(row, 0, row + 1, 79);
        out_text("\n");
        return;
    }
    d = CalDate{31, 12, 0, 0, 0};
    d.year = year_of(last);
    int64_t mdc2 = int64_t{date_to_jdn(&d, 'G')} - correlation_number;
    if (mdc2 < mdc1) {
        out_text("\nEnding year cannot precede beginning year.\n\n");
        tone_error();
        return;
    }
    int64_t x = position;
    if (x < mdc1) x += (mdc1 - x + round_days - 1) / round_days * round_days;
    cursor_previous_row();
    int row = cursor_row();
    clear_rect_plain(row, 0, row + 1, 79);
    echo_printf("Dates in current era within range 1 Jan %s through 31 Dec %s (Gregorian)\n", first,
                last);
    char head[80];
    heading(head);
    echo_text(head);
    int count = 0, page_rows = 19;
    for (; x <= mdc2 && x <= era_last_day; x += round_days) {
        echo_text("\n");
        if (++count == page_rows) {
            out_text("Press a key to continue ...");
            key_read();
            clear_line_here();
            out_text(head);
            out_text("\n");
            page_rows = 24;
            count = 1;
        }
        day_row(static_cast<int32_t>(x));
    }
    echo_text("\n\n");
}

}  // namespace

void tzolkin_haab_screen() {
    for (;;) {
        char line[24];
        out_text("Tzolkin/haab date, e.g. 13 Imix 19 Kayub: ");
        field_input(line, 23);
        older::text_trim(line);
        if (line[0] == 0) {
            clear_row_here_plain();
            return;
        }
        Typed t{};
        const char* p = line;
        int32_t n = 0;
        if (scan_int(&p, &n)) {
            t.rd.tz_number = clamp16(n);
            if (scan_word(&p, t.tz_name, sizeof t.tz_name) && scan_int(&p, &n)) {
                t.rd.haab_day = clamp16(n);
                scan_word(&p, t.haab_name, sizeof t.haab_name);
            }
        }
        RoundDate rd = checked(t);
        if (rd.status != round_ok) {
            out_printf(status_message(rd.status), system_short_name());
            tone_error();
            continue;
        }
        cursor_set(cursor_row(), 0);
        clear_line_here();
        echo_text("Tzolkin/haab: ");
        print_round(rd, false, false);
        echo_text("\nPossible in:  ");
        const int base = round_month_base(), set = year_bearer_set;
        bool any = false;
        for (int b = 0; b <= 1; ++b) {
            for (int s : {2, 1, 0}) {
                round_system_set(b, s);
                RoundDate copy = checked(t);
                if (copy.status == round_ok && round_in_system(copy)) {
                    echo_printf("%s  ", system_short_name());
                    any = true;
                }
            }
        }
        round_system_set(base, set);
        if (!any) {
            echo_text("no known system\n\n");
            continue;
        }
        rd = checked(t);
        if (!round_in_system(rd)) {
            echo_printf("\nNot possible in %s system.\n\n", system_short_name());
            continue;
        }
        echo_text("\n");
        int32_t position = round_position(rd);
        echo_printf("Calendar round position = %ld", static_cast<long>(position));
        print_labelled_number("C.n.  ", correlation_number);
        list_range(position);
    }
}

}  // namespace quenvar
