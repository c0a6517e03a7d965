/*
 * Turns a line typed at a prompt into a checked Western date with its Julian day number, or into a
 * long count. For a Western date the order is fixed: field input, a filter chosen by the screen,
 * the calendar letter, then the numbers and last the day number. A long count typed in the Date
 * sequence screen leaves before the calendar step. The parsing functions neither prompt nor write,
 * while the reading functions share the screen in converter_state and hand results back through
 * the caller's records.
 */
#include "quenvar/app/date_entry.h"

#include <cstring>

#include "quenvar/app/app_state.h"
#include "quenvar/app/out.h"
#include "quenvar/app/scan.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/field.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"
#include "toolkit/text/older/text_ops.h"

namespace quenvar {

namespace {

void upper(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

// The sample date follows the same date_order setting that western_date_parse is given, so prompt
// and parser must change together.
const char* western_prompt(DateScreen screen) {
    bool american = converter_settings.date_order == 'A';
    switch (screen) {
        case screen_about_today:
            return american ? "Today's date: e.g. 12/31/1990: " : "Today's date: e.g. 31/12/1990: ";
        case screen_date_sequence:
            return american ? "Enter beginning date, e.g. 12/31/-999 G or 1.2.3.4.5: "
                            : "Enter beginning date, e.g. 31/12/-999 G or 1.2.3.4.5: ";
        default:
            return american ? "Western date, e.g. 12/31/-999 G: "
                            : "Western date, e.g. 31/12/-999 G: ";
    }
}

// The invalid-date message, then the two line ends that are echoed.
EntryResult refuse(const char* message) {
    out_text(message);
    tone_error();
    result_text("\n\n");
    return entry_invalid;
}

}  // namespace

// Matches capitals only, so read_western_date upper-cases the line first.
char calendar_letter_in(const char* text) {
    if (std::strchr(text, 'G')) return 'G';
    if (std::strchr(text, 'J')) return 'J';
    return 0;
}

void western_date_parse(const char* text, char date_order, CalDate* d) {
    int32_t v[3] = {0, 0, 0};
    scan_separated(text, '/', v, 3);  // stops at the calendar letter
    // No range is checked here. "12/31/-999" gives v = 12, 31, -999: with 'A' that is month 12,
    // day 31, otherwise day 12, month 31, left for western_date_jdn to refuse.
    d->day = clamp16(date_order == 'A' ? v[1] : v[0]);
    d->month = clamp16(date_order == 'A' ? v[0] : v[1]);
    d->year = v[2];
    d->daynum = 0;
    d->valid = 0;
}

bool western_date_jdn(CalDate* d, char letter, int32_t* jdn) {
    date_to_jdn(d, letter);
    // Added in 64 bits and compared before narrowing; in 32 bits a far date could overflow.
    int64_t j = int64_t{d->daynum} + jdn_of_daynum0;
    if (!d->valid || j > INT32_MAX) return false;
    *jdn = static_cast<int32_t>(j);
    return true;
}

void long_count_parse(const char* text, LongCount* lc) {
    int32_t v[5] = {0, 0, 0, 0, 0};
    scan_separated(text, '.', v, 5);
    *lc = LongCount{clamp16(v[0]), clamp16(v[1]), clamp16(v[2]), clamp16(v[3]), clamp16(v[4])};
}

char ask_calendar(const char* letters, bool show_cursor) {
    if (show_cursor) cursor_show(1);
    out_text("\nJulian or Gregorian? (J/G) ");
    int c = key_choose_char(&converter_state.screen, letters, 0x0D, 1);
    if (keys_ended()) return 0;
    // Enter withdraws the question: its row is cleared, the cursor goes back up, and
    // read_western_date turns the 0 into entry_leave.
    if (c == 0x0D) {
        clear_row_here_plain();
        cursor_previous_row();
        return 0;
    }
    char echo[2] = {static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c), 0};
    out_text(echo);
    return echo[0];
}

EntryResult read_western_date(DateScreen screen, DateEntry* e) {
    // Indexed by DateScreen, so the order must match the enum; each width must leave room in line
    // for the closing zero.
    static const int width[] = {10, 14, 15};
    char line[24];
    const char* prompt = western_prompt(screen);
    if (screen == screen_date_sequence)
        write_plain(prompt);
    else
        out_text(prompt);
    field_input(&converter_state.screen, line, width[screen]);
    if (keys_ended()) return entry_leave;
    older::text_trim(line);
    // Tested before the filter runs, so only a blank line leaves; stray letters are refused
    // further down.
    if (line[0] == 0) {
        if (screen != screen_about_today) clear_row_here_plain();
        return entry_leave;
    }

    *e = DateEntry{};
    // Stays in force for About Today, whose filter drops letters and which skips the calendar
    // question.
    e->letter = 'G';
    if (screen == screen_about_today) {
        upper(line);
        older::text_keep_any(line, "/0123456789-");
        if (older::text_count(line, '/') != 2) {
            out_text("   Invalid input!\n\n");
            tone_error();
            return entry_invalid;
        }
    } else if (screen == screen_western_date) {
        upper(line);
        older::text_keep_any(line, "/-0123456789GJ");
        if (older::text_count(line, '/') != 2) {
            out_text("\nInvalid input.\n\n");
            return entry_invalid;
        }
    } else if (std::strchr(line, '/')) {
        // "1/1/1000 j" becomes "1/1/1000J", so no question follows.
        older::text_keep_any(line, "/-0123456789GgJj");
        upper(line);
    } else if (std::strchr(line, '.')) {
        older::text_keep_any(line, ".0123456789");
        // Only lc is filled on this path; jdn stays 0 and the caller converts the long count
        // itself.
        long_count_parse(line, &e->lc);
        if (!long_count_is_valid(e->lc)) return refuse("   Invalid!");
        return entry_long;
    } else {
        return refuse("   Invalid!");
    }

    if (screen != screen_about_today) {
        char letter = calendar_letter_in(line);
        if (letter == 0) {
            letter = ask_calendar(screen == screen_western_date ? "JjGg" : "GgJj",
                                  screen == screen_western_date);
            if (letter == 0) return entry_leave;
            // Tells the caller that a second row is in use, for erase_input_rows.
            e->asked = true;
        }
        e->letter = letter;
    }
    western_date_parse(line, converter_settings.date_order, &e->date);
    if (!western_date_jdn(&e->date, e->letter, &e->jdn)) {
        if (screen == screen_about_today) {
            out_text("  Invalid!\n\n");
            tone_error();
            return entry_invalid;
        }
        return refuse(screen == screen_date_sequence ? "   Invalid!" : "  Invalid!");
    }
    return entry_western;
}

void long_count_entry_parse(const char* line, LongCount* lc, int64_t* offset) {
    *offset = 0;
    int32_t v[5] = {0, 0, 0, 0, 0};
    const char* p = line;
    int got = 0;
    // Five places, then directly behind the fifth an optional signed offset.
    while (got < 5 && scan_int(&p, &v[got])) {
        ++got;
        if (got < 5) {
            if (*p != '.') break;
            ++p;
        }
    }
    *lc = LongCount{clamp16(v[0]), clamp16(v[1]), clamp16(v[2]), clamp16(v[3]), clamp16(v[4])};
    // An offset counts only after five places: "10.8.12.5.7+18980" gives 18980, while "1.2.3+5"
    // stops at the plus sign and leaves 0.
    if (got == 5) {
        int64_t off = 0;
        if (scan_wide(&p, &off)) *offset = off;
    }
}

int read_long_count(LongCount* lc, int64_t* offset) {
    char line[24];
    write_plain("Long count, e.g. 1.2.3.4.5 [\xF1 no. of days]: ");
    field_input(&converter_state.screen, line, 22);
    if (keys_ended()) return 0;
    // Dropping the blanks puts the sign directly behind the fifth place, where the parser looks
    // for it.
    older::text_keep_any(line, ".0123456789+-");
    clear_row_here_plain();
    if (line[0] == 0) return 0;
    long_count_entry_parse(line, lc, offset);
    return 1;
}

// Expects the cursor on the last row used, and works upwards from there.
void erase_input_rows(bool asked) {
    clear_row_here_plain();
    if (asked) {
        cursor_previous_row();
        clear_row_here_plain();
    }
}

}  // namespace quenvar
