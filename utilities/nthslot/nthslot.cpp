// nthslot: the date of the n-th given weekday of a month, Gregorian.
#include <cstdio>
#include <cstring>

#include "letter_case.h"
#include "platform/console.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/text/date_text.h"
#include "toolkit/text/decimal_read.h"
#include "utilities/nthslot/help.h"

// Printed when fewer than four arguments are given, which counts as success; arguments after the
// fourth are ignored.
static const char usage_text[] =
    "\nUse: NTHSLOT n day_name month year\n"
    "This gives the date of the nth Friday or whatever\n"
    "for the specified month and year in the Gregorian calendar.\n"
    "The day name can be abbreviated, e.g. NTHSLOT 3 Fri 12 2012.";

// The first weekday whose name contains the text, or -1.
static int weekday_of(const char* text) {
    // The search respects case and the first hit wins: "S" gives Sunday, "T" Tuesday, and an empty
    // text Sunday, because strstr finds it in every name.
    for (int w = 0; w <= 6; ++w)
        if (std::strstr(day_name(w), text) != nullptr) return w;
    return -1;
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, nthslot_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, nthslot_help); st >= 0) return st;
    if (argc < 5) {
        pc::console_puts(usage_text);
        return 0;
    }
    int16_t n = decimal_read16(argv[1]);
    char name[32];
    std::snprintf(name, sizeof name, "%s", argv[2]);
    text_capitalize(text_lower(name), 0);
    CalDate d{};
    d.day = 1;
    d.month = decimal_read16(argv[3]);
    d.year = decimal_read32(argv[4]);

    if (!decimal_arg(argv[1], 1, 5)) {
        pc::console_puts("\nInvalid n parameter.\n");
        return 1;
    }
    // A month outside 1 to 12 or a year the calendar cannot reach makes no
    // first day of a month; each is named for what is wrong with it.
    if (!decimal_arg(argv[3], 1, 12)) {
        pc::console_puts("\nInvalid month.\n");
        return 2;
    }
    if (!decimal_arg(argv[4], INT32_MIN, INT32_MAX) || !date_is_valid_g(&d)) {
        pc::console_puts("\nInvalid year.\n");
        return 2;
    }
    int wanted = weekday_of(name);
    if (wanted < 0) {
        pc::console_puts("\nName of weekday is invalid.\n");
        return 3;
    }
    int w = date_weekday_g(&d);
    while (w != wanted) {
        w = (w + 1) % 7;
        ++d.day;
    }
    d.day = static_cast<int16_t>(d.day + 7 * (n - 1));

    const char* wname = day_name(wanted);
    if (date_is_valid_g(&d)) {
        DateStyle style;
        date_style_init(&style);
        style.two_digit_year = 1;
        style.year_commas = 1;
        char date[date_text_size];
        date_text_g(&d, &style, date);
        pc::console_printf("\nThe %d%s %s of the %d%s month of the year %ld is %s.\n", n,
                           ordinal_suffix(n), wname, d.month, ordinal_suffix(d.month),
                           static_cast<long>(d.year), date);
    } else {
        pc::console_printf("\nThere is no %d%s %s of the %d%s month of the year %ld.\n", n,
                           ordinal_suffix(n), wname, d.month, ordinal_suffix(d.month),
                           static_cast<long>(d.year));
    }
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
