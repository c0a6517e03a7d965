/*
 * Builds the pieces of result lines in a TextBuild or a plain char row and echoes them through
 * result_room and result_done. The _build functions append to a text the caller owns, the _format
 * ones close it in the caller's array, and the print_ ones open a room, build and hand it over.
 * Table rows are put together separately, by row_put from left to right. The weekdays_shown flag
 * in converter_state affects both kinds: it adds weekday names to dates and selects the wider
 * table columns.
 */
#include "quenvar/app/result_lines.h"

#include <algorithm>
#include <cstring>

#include "quenvar/app/app_state.h"
#include "quenvar/app/out.h"
#include "toolkit/text/date_text.h"
#include "toolkit/text/number_text.h"

namespace quenvar {

// Entry 0 stands for a month outside 1 to 12, so a bad date prints "***" instead of reading past
// the table.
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
    return long_text_commas(n, out);
}

void print_long_count(const LongCount& lc, bool padded) {
    TextBuild b = result_room(result_line_room);
    long_count_build(b, lc, padded);
    result_done(b);
}

void western_date_build(TextBuild& b, const CalDate& d, bool padded) {
    // At most "-32768 Jan -2147483648", and the bytes a year below 10,000
    // may write past its digits.
    constexpr int most = 6 + 5 + 11 + 3;
    // The writes below use bare pointers without checking for room, so a text with fewer than 25
    // bytes left goes through build_cut instead.
    if (build_room(b) < most)
        return build_cut<most>(b, [&](TextBuild& whole) { western_date_build(whole, d, padded); });
    int m = d.month >= 1 && d.month <= 12 ? d.month : 0;
    char* p = put_int(b.at, d.day, padded ? 2 : 0);
    *p++ = ' ';
    std::memcpy(p, month_abbrevs[m], 3);
    p[3] = ' ';
    b.at = put_int(p + 4, d.year);
}

void western_date_format(const CalDate& d, bool padded, char* out, int n) {
    // With no bytes at all there is no place even for the closing zero, so out is left untouched.
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    western_date_build(b, d, padded);
    build_end(b, out);
}

void western_day_build(TextBuild& b, const CalDate& d, bool padded) {
    // A date not marked valid gets no weekday, and its daynum is not consulted.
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
    // Letter 0 leaves out the weekday as well as the label, even with weekdays on.
    if (letter)
        western_day_build(b, d, padded);
    else
        western_date_build(b, d, padded);
}

// The separating blank comes first, then the filling. With len 5 and col 10 the text starts at 10;
// with len 10 and col 10 it starts at 11. Text past most is dropped, and line needs most + 1
// bytes.
void row_put(char* line, int* len, int most, int col, const char* text) {
    if (*len > 0 && *len >= col && *len < most) line[(*len)++] = ' ';
    while (*len < col && *len < most) line[(*len)++] = ' ';
    while (*text && *len < most) line[(*len)++] = *text++;
    line[*len] = 0;
}

// Answers a reference to one of its arguments, so both must outlive its use.
const DateColumns& date_columns(const DateColumns& screen, const DateColumns& wide) {
    return converter_state.weekdays_shown ? wide : screen;
}

// The row can only grow, so the Gregorian column has to lie left of the Julian one.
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

// Writes no zero and changes no length: the line must already reach past both labels.
void heading_put_dates(char* line, const DateColumns& c) {
    std::memcpy(line + c.gregorian_label, "Gregorian", 9);
    std::memcpy(line + c.julian_label, "Julian", 6);
}

void print_western_date(const CalDate& d, char letter, bool padded) {
    TextBuild b = result_room(result_line_room);
    western_date_line_build(b, d, letter, padded);
    result_done(b);
}

// The label's type makes the compiler refuse a string literal that is not six characters long.
void labelled_number_build(TextBuild& b, const char (&label)[7], int32_t n) {
    // Blanks to result_column, the label, " =", and the number
    // right-aligned in ten columns.
    uint64_t mag = magnitude(n);
    int length = commas_length(mag) + (n < 0 ? 1 : 0);
    constexpr int field = 6 + 3 + 9;
    // At most nine characters leave a blank after the equals sign: 1,234,567 fits, -1,234,567 does
    // not. The room must cover all 43 blanks, which are written even when the line has already
    // begun.
    if (length <= 9 && build_room(b) >= result_column + field + commas_most) {
        // As nearly always, the number fits its columns: the line is
        // written straight into the room.  result_column blanks are written,
        // and the label goes over those past the column.
        char* p = b.at;
        std::memset(p, ' ', result_column);
        // From column 10 the label starts 33 bytes on; from column 43 or later it starts at once.
        p += std::max(result_column - build_column(b), 0);
        std::memcpy(p, label, 6);
        std::memcpy(p + 6, " =          ", 12);
        // For -1234 the length is 6, so p moves 12 bytes and "-1,234" ends exactly at the field's
        // 18th byte.
        p += field - length;
        if (n < 0) *p++ = '-';
        b.at = digits_with_commas(mag, p);
    } else {
        // A wider number still keeps a blank after the equals sign.
        build_to_column(b, result_column);
        build_bytes(b, label, 6);
        build_text(b, " = ");
        build_grouped(b, n, 9);
    }
    build_line_end(b);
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
