#include "quenvar/app/result_lines.h"

#include <cstring>

#include "quenvar/app/app_state.h"
#include "quenvar/app/out.h"
#include "quenvar/text/group_digits.h"
#include "toolkit/text/date_text.h"

namespace quenvar {

const char month_abbrevs[13][4] = {"***", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void result_weekdays(bool on) {
    converter_state.weekdays_shown = on;
}

void line_trim_end(char* line) {
    size_t n = std::strlen(line);
    while (n > 0 && line[n - 1] == ' ') --n;
    line[n] = 0;
}

const char* commas(int32_t n, char* out) {
    return group_digits_i64(n, out, 16);
}

void print_long_count(const LongCount& lc, bool padded) {
    TextBuild b = result_room(result_line_room);
    long_count_build(b, lc, padded);
    result_done(b);
}

void western_date_build(TextBuild& b, const CalDate& d, bool padded) {
    // At most "-32768 Jan -2147483648".
    constexpr int most = 6 + 5 + 11;
    int m = d.month >= 1 && d.month <= 12 ? d.month : 0;
    if (build_room(b) < most) {
        // Cut where the room ends.
        build_int(b, d.day, padded ? 2 : 0);
        build_char(b, ' ');
        build_bytes(b, month_abbrevs[m], 3);
        build_char(b, ' ');
        build_int(b, d.year);
        return;
    }
    char* p = put_int(b.at, d.day, padded ? 2 : 0);
    *p++ = ' ';
    std::memcpy(p, month_abbrevs[m], 3);
    p[3] = ' ';
    b.at = put_int(p + 4, d.year);
}

void western_date_format(const CalDate& d, bool padded, char* out, int n) {
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    western_date_build(b, d, padded);
    build_end(b, out);
}

void western_day_build(TextBuild& b, const CalDate& d, bool padded) {
    if (converter_state.weekdays_shown && d.valid) {
        build_bytes(b, day_name(daynum_weekday(d.daynum)), 3);
        build_char(b, ' ');
    }
    western_date_build(b, d, padded);
}

void western_day_format(const CalDate& d, bool padded, char* out, int n) {
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    western_day_build(b, d, padded);
    build_end(b, out);
}

void western_date_line_build(TextBuild& b, const CalDate& d, char letter, bool padded) {
    if (letter == 'J') build_text(b, "Julian = ");
    if (letter == 'G') build_text(b, "Gregorian = ");
    if (letter)
        western_day_build(b, d, padded);
    else
        western_date_build(b, d, padded);
}

void row_put(char* line, int* len, int most, int col, const char* text) {
    if (*len > 0 && *len >= col && *len < most) line[(*len)++] = ' ';
    while (*len < col && *len < most) line[(*len)++] = ' ';
    while (*text && *len < most) line[(*len)++] = *text++;
    line[*len] = 0;
}

const DateColumns& date_columns(const DateColumns& screen, const DateColumns& wide) {
    return converter_state.weekdays_shown ? wide : screen;
}

void row_put_dates(char* line, int* len, const DateColumns& c, int32_t jdn) {
    char piece[40];
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    western_day_format(d, true, piece, sizeof piece);
    row_put(line, len, c.most, c.gregorian, piece);
    jdn_to_date(jdn, &d, 'J');
    western_day_format(d, true, piece, sizeof piece);
    row_put(line, len, c.most, c.julian, piece);
}

void heading_put_dates(char* line, const DateColumns& c) {
    std::memcpy(line + c.gregorian_label, "Gregorian", 9);
    std::memcpy(line + c.julian_label, "Julian", 6);
}

void print_western_date(const CalDate& d, char letter, bool padded) {
    TextBuild b = result_room(result_line_room);
    western_date_line_build(b, d, letter, padded);
    result_done(b);
}

void labelled_number_build(TextBuild& b, const char (&label)[7], int32_t n) {
    // Blanks to the column, the label, " = " and at most 14 bytes of number
    // in a field of 9, the line end.
    constexpr int most = result_column + 6 + 3 + 14 + 1;
    int column = b.line_column + static_cast<int>(b.at - b.line);
    int pad = column < result_column ? result_column - column : 0;
    if (build_room(b) < most) {
        // Cut where the room ends.
        build_fill(b, ' ', pad);
        build_bytes(b, label, 6);
        build_text(b, " = ");
        build_grouped(b, n, 9);
        build_line_end(b);
        return;
    }
    // " =" and the number right-aligned in ten columns; a wider number
    // still keeps a blank after the equals sign.
    char* p = b.at;
    std::memset(p, ' ', result_column);  // a constant length: a few moves
    p += pad;
    std::memcpy(p, label, 6);
    std::memcpy(p + 6, " = ", 3);
    p = put_grouped(p + 9, n, 9);
    *p++ = '\n';
    b.at = b.line = p;
    b.line_column = 0;
}

void print_labelled_number(const char (&label)[7], int32_t n) {
    TextBuild b = result_room(result_line_room);
    labelled_number_build(b, label, n);
    result_done(b);
}

void print_round(const RoundDate& rd, bool padded, bool with_system) {
    TextBuild b = result_room(result_line_room);
    round_build(b, rd, padded, with_system);
    result_done(b);
}

}  // namespace quenvar
