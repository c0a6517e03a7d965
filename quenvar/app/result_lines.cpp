#include "quenvar/app/result_lines.h"

#include <cstdio>
#include <cstring>

#include "quenvar/app/out.h"
#include "quenvar/engine/group_digits.h"
#include "quenvar/engine/text_build.h"
#include "toolkit/screen/echo.h"

namespace quenvar {

const char month_abbrevs[13][4] = {"***", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* commas(int32_t n, char* out) {
    // The grouping the library's number text gives, without its
    // formatted-output calls, which batches of conversions feel.
    return group_digits_i64(n, out, 16);
}

void print_long_count(const LongCount& lc, bool padded) {
    TextBuild b = result_room(64);
    long_count_build(b, lc, padded);
    result_done(b);
}

void western_date_build(TextBuild& b, const CalDate& d, bool padded) {
    int m = d.month >= 1 && d.month <= 12 ? d.month : 0;
    build_int(b, d.day, padded ? 2 : 0);
    build_char(b, ' ');
    build_bytes(b, month_abbrevs[m], 3);
    build_char(b, ' ');
    build_int(b, d.year);
}

void western_date_format(const CalDate& d, bool padded, char* out, int n) {
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    western_date_build(b, d, padded);
    build_end(b, out);
}

void print_western_date(const CalDate& d, char letter, bool padded) {
    TextBuild b = result_room(64);
    if (letter == 'J') build_text(b, "Julian = ");
    if (letter == 'G') build_text(b, "Gregorian = ");
    western_date_build(b, d, padded);
    result_done(b);
}

void print_labelled_number(const char* label, int32_t n) {
    echo_to_column(result_column);
    char num[32];
    commas(n, num);
    TextBuild b = result_room(64);
    build_text(b, label);
    build_text(b, " =");
    // Right-aligned in ten columns; a wider number still keeps a blank
    // after the equals sign.
    int len = static_cast<int>(std::strlen(num));
    build_fill(b, ' ', len < 10 ? 10 - len : 1);
    build_bytes(b, num, len);
    build_char(b, '\n');
    result_done(b);
}

void print_round(const RoundDate& rd, bool padded, bool with_system) {
    TextBuild b = result_room(96);
    round_build(b, rd, padded, with_system);
    result_done(b);
}

}  // namespace quenvar
