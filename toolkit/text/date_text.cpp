/*
 * Builds a date as text in stages: day, month and year are each formatted into a DatePieces on the
 * stack of date_text, join puts them in the chosen order, and date_text then prefixes a weekday if
 * asked. Whether the month is named is decided once in date_text and passed down, because it
 * governs the ordinal suffix, the month's form and the punctuation alike. Nothing is kept between
 * calls.
 */
#include "toolkit/text/date_text.h"

#include <cstdio>

#include "toolkit/text/number_text.h"

// The pieces of the text being built, the caller's: sized for the longest
// piece, "-32768th", "September" and "-2,147,483,648".
struct DatePieces {
    char day[9];
    char month[10];
    char year[15];
};

void date_style_init(DateStyle* f) {
    *f = DateStyle{};
    f->separator = '/';
}

static void make_day(const CalDate* d, const DateStyle* f, bool named, DatePieces* p) {
    if (f->zero_pad) {
        std::snprintf(p->day, sizeof p->day, "%02d", d->day);
        return;
    }
    std::snprintf(p->day, sizeof p->day, "%d%s", d->day,
                  f->day_ordinal && named ? ordinal_suffix(d->day) : "");
}

static void make_month(const CalDate* d, const DateStyle* f, bool named, DatePieces* p) {
    if (!named) {
        std::snprintf(p->month, sizeof p->month, f->zero_pad ? "%02d" : "%d", d->month);
        return;
    }
    const char* name = month_name(d->month);
    // month_name answers null outside 0 to 13, and null must not reach %s; entry 0 puts "Error" in
    // its place, or "Err" when abbreviated.
    if (name == nullptr) name = month_name(0);
    std::snprintf(p->month, sizeof p->month, "%.*s", f->month_as_abbr ? 3 : 9, name);
}

static void make_year(const CalDate* d, const DateStyle* f, DatePieces* p) {
    long y = d->year;
    // Only 1901 to 1999 shrink: 1905 gives "05", while 1900 and 2000 keep all four digits, so
    // neither can turn into "00".
    if (y >= 1901 && y <= 1999 && f->two_digit_year) {
        std::snprintf(p->year, sizeof p->year, "%02ld", y - 1900);
    } else if ((y > 9999 || y < -9999) && f->year_commas) {
        long_text_commas(d->year, p->year);
    } else {
        std::snprintf(p->year, sizeof p->year, f->zero_pad ? "%04ld" : "%ld", y);
    }
}

static void join(const DateStyle* f, bool named, const DatePieces* p, char* out) {
    const char* D = p->day;
    const char* M = p->month;
    const char* Y = p->year;
    const int n = date_text_size;
    if (named) {
        if (f->order == 2) {
            std::snprintf(out, n, "%s %s %s", Y, M, D);
        } else if (f->order == 1) {
            std::snprintf(out, n, "%s %s%s %s", D, M, f->comma_after_day ? "," : "", Y);
        } else {
            // Month first; the comma after the day is always written in the
            // order 0, and only on request in an order this module does not
            // know.
            bool comma = f->order == 0 || f->comma_after_day;
            std::snprintf(out, n, "%s %s%s %s", M, D, comma ? "," : "", Y);
        }
        return;
    }
    char sep = f->separator;
    if (f->order == 1)
        std::snprintf(out, n, "%s%c%s%c%s", D, sep, M, sep, Y);
    else if (f->order == 2)
        std::snprintf(out, n, "%s%c%s%c%s", Y, sep, M, sep, D);
    else
        std::snprintf(out, n, "%s%c%s%c%s", M, sep, D, sep, Y);
}

char* date_text(CalDate* d, const DateStyle* f, char* out, char cal) {
    bool named = f->month_as_name || f->month_as_abbr;
    DatePieces p;
    make_day(d, f, named, &p);
    make_month(d, f, named, &p);
    make_year(d, f, &p);
    join(f, named, &p, out);
    if (f->weekday_full || f->weekday_abbr) {
        // The longest date, "-32768th September, -2,147,483,648", has 34 characters, so 35 bytes
        // hold it; "Wednesday, " adds 11, which with the terminator makes the 46 of
        // date_text_size. The copy is needed because snprintf must not read from the buffer it is
        // writing.
        char date_copy[35];  // a whole date without its weekday
        std::snprintf(date_copy, sizeof date_copy, "%s", out);
        int w = date_weekday(d, cal);
        if (w < 0)
            std::snprintf(out, date_text_size, "[Invalid] %s", date_copy);
        else if (f->weekday_full)
            std::snprintf(out, date_text_size, "%s, %s", day_name(w), date_copy);
        else
            std::snprintf(out, date_text_size, "%.3s %s", day_name(w), date_copy);
    }
    return out;
}
