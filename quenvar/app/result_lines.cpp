#include "quenvar/app/result_lines.h"

#include <cstdio>
#include <cstring>

#include "quenvar/app/out.h"
#include "toolkit/screen/echo.h"
#include "toolkit/text/older/number_text.h"

namespace quenvar {

const char month_abbrevs[13][4] = {"***", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* commas(int32_t n, char* out) {
    return older::long_text_commas(n, out, 0);
}

void print_long_count(const LongCount& lc, bool padded) {
    char buf[64];
    long_count_format(lc, padded, buf, sizeof buf);
    result_text(buf);
}

void western_date_format(const CalDate& d, bool padded, char* out, int n) {
    int m = d.month >= 1 && d.month <= 12 ? d.month : 0;
    std::snprintf(out, static_cast<size_t>(n), padded ? "%2d %s %ld" : "%d %s %ld", d.day,
                  month_abbrevs[m], static_cast<long>(d.year));
}

void print_western_date(const CalDate& d, char letter, bool padded) {
    if (letter == 'J') result_text("Julian = ");
    if (letter == 'G') result_text("Gregorian = ");
    char buf[64];
    western_date_format(d, padded, buf, sizeof buf);
    result_text(buf);
}

void print_labelled_number(const char* label, int32_t n) {
    echo_to_column(result_column);
    result_text(label);
    result_text(" =");
    char num[32];
    commas(n, num);
    char line[48];
    int len = static_cast<int>(std::strlen(num));
    // Right-aligned in ten columns; a wider number still keeps a blank
    // after the equals sign.
    std::snprintf(line, sizeof line, "%*s%s\n", len < 10 ? 10 - len : 1, "", num);
    result_text(line);
}

void print_round(const RoundDate& rd, bool padded, bool with_system) {
    char buf[96];
    round_format(rd, padded, with_system, buf, sizeof buf);
    result_text(buf);
}

}  // namespace quenvar
