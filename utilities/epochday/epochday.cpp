// epochday: a date to its weekday and Julian day number, a Julian day
// number to its date, or the days between two dates, all Gregorian.
#include <cinttypes>
#include <cstdint>

#include "platform/console.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/text/date_text.h"
#include "toolkit/text/decimal_read.h"
#include "toolkit/text/number_text.h"
#include "utilities/epochday/help.h"

static const char usage_text[] =
    "\nThis program provides three calendrical conversions:\n"
    "1.  For date to day-of-week and Julian day number use EPOCHDAY month day year.\n"
    "2.  For Julian day number to date and day-of-week use EPOCHDAY jdn.\n"
    "3.  For days between dates use EPOCHDAY m1 d1 y1 m2 d2 y2.\n"
    "The number of parameters (3, 1 or 6) determines the conversion performed.\n"
    "All dates are in the Gregorian calendar, taken as the proleptic Gregorian\n"
    "calendar before 15 October 1582 (Gregorian).\n";

// A date from month, day and year; false when a number does not fit its
// field, which makes no date.
static bool date_from(char** arg, CalDate* d) {
    *d = CalDate{};
    d->month = decimal_read16(arg[0]);
    d->day = decimal_read16(arg[1]);
    d->year = decimal_read32(arg[2]);
    return decimal_arg(arg[0], INT16_MIN, INT16_MAX) &&
           decimal_arg(arg[1], INT16_MIN, INT16_MAX) &&
           decimal_arg(arg[2], INT32_MIN, INT32_MAX);
}

static int jdn_to_text(char* jdn_arg, DateStyle* style) {
    if (!decimal_arg(jdn_arg, INT32_MIN, INT32_MAX)) {
        pc::console_puts("Date invalid.\n");  // no 32-bit day has that number
        return 1;
    }
    CalDate d{};
    int32_t jdn = decimal_read32(jdn_arg);
    jdn_to_date_g(jdn, &d);
    char date[date_text_size];
    char number[number_text_size];
    long_text_commas(jdn, number);
    if (!d.valid) {
        // The lowest JDNs have day numbers below 32 bits: the date is right
        // but its weekday cannot be asked of it.  JDN 0 was a Monday.
        int weekday = static_cast<int>(((static_cast<int64_t>(jdn) + 1) % 7 + 7) % 7);
        date_text_g(&d, style, date);
        pc::console_printf("Julian day number %s is %s, %s (Gregorian).\n", number,
                           day_name(weekday), date);
        return 0;
    }
    style->weekday_full = 1;
    date_text_g(&d, style, date);
    pc::console_printf("Julian day number %s is %s (Gregorian).\n", number, date);
    return 0;
}

static int date_to_jdn_text(char** args, DateStyle* style) {
    CalDate d;
    bool fits = date_from(args, &d);
    int w = fits ? date_weekday_g(&d) : -1;
    if (w == -1) {
        pc::console_puts("Date invalid.\n");
        return 1;
    }
    char date[date_text_size];
    char number[number_text_size];
    date_text_g(&d, style, date);
    pc::console_printf("Day-of-week for %s is %s.\n", date, day_name(w));
    int32_t jdn = date_to_jdn_g(&d);
    if (jdn == jdn_invalid) {
        // The day number is valid but its JDN lies beyond the signed 32-bit
        // range; below 2^32 still, it is written unsigned.
        ulong_text_commas(static_cast<uint32_t>(d.daynum) + jdn_of_daynum0, number);
    } else {
        long_text_commas(jdn, number);
    }
    pc::console_printf("Julian day number is %s.\n", number);
    return 0;
}

static int days_between_text(char** args) {
    CalDate a, b;
    bool fit = date_from(args, &a);
    fit = date_from(args + 3, &b) && fit;
    if (!fit) {
        pc::console_puts("One or both dates invalid.\n");
        return 1;
    }
    int32_t n = days_between_g(&a, &b);
    if (n == -1) {
        if (!a.valid || !b.valid) {
            pc::console_puts("One or both dates invalid.\n");
            return 1;
        }
        // Both dates are valid but the count needs more than 32 bits.
        int64_t diff = static_cast<int64_t>(a.daynum) - b.daynum;
        pc::console_printf("Days between (and including) dates = %" PRId64 ".\n",
                           (diff < 0 ? -diff : diff) + 1);
        return 0;
    }
    pc::console_printf("Days between (and including) dates = %ld.\n", static_cast<long>(n));
    return 0;
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, epochday_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, epochday_help); st >= 0) return st;
    DateStyle style;
    date_style_init(&style);
    switch (argc - 1) {
        case 1:
            return jdn_to_text(argv[1], &style);
        case 3:
            return date_to_jdn_text(argv + 1, &style);
        case 6:
            return days_between_text(argv + 1);
        default:
            pc::console_puts(usage_text);
            return 0;
    }
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
