#include "quenvar/text/text_build.h"

namespace quenvar {

namespace {

// The digits of mag written back from end; answers where they start.
char* digits_before(char* end, uint64_t mag) {
    do {
        *--end = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    return end;
}

// A number as 1,234,567, behind a "-" when negative, with blanks before it
// up to width columns: at most width + 1 + commas_most bytes written, since
// digits_with_commas may write all of its commas_most.
char* put_grouped(char* p, uint64_t mag, bool negative, int width) {
    for (int pad = width - commas_length(mag) - (negative ? 1 : 0); pad > 0; --pad) *p++ = ' ';
    if (negative) *p++ = '-';
    return digits_with_commas(mag, p);
}

}  // namespace

char* put_any_int(char* p, int64_t v, int width, char fill) {
    uint64_t mag = magnitude(v);
    int digits = decimal_digits(mag), sign = v < 0 ? 1 : 0;
    int pad = width - digits - sign;
    if (fill != '0')
        for (; pad > 0; --pad) *p++ = ' ';
    if (sign) *p++ = '-';
    for (; pad > 0; --pad) *p++ = '0';
    if (mag < 10000) return short_digits(static_cast<unsigned>(mag), p);  // years
    p += digits;
    digits_before(p, mag);
    return p;
}

void build_int_cut(TextBuild& b, int64_t v, int width, char fill) {
    uint64_t mag = magnitude(v);
    int digits = decimal_digits(mag), sign = v < 0 ? 1 : 0;
    int pad = width - digits - sign;
    if (fill != '0') build_fill(b, ' ', pad);
    if (sign) build_char(b, '-');
    if (fill == '0') build_fill(b, '0', pad);
    char text[int_width_most];
    build_bytes(b, digits_before(text + sizeof text, mag), digits);
}

void build_grouped_magnitude(TextBuild& b, uint64_t mag, bool negative, int width) {
    if (width <= int_width_most && build_room(b) >= int_width_most + 1 + commas_most) {
        b.at = put_grouped(b.at, mag, negative, width);
        return;
    }
    // Cut where the room ends: the blanks and sign, then the digits made
    // aside.
    build_fill(b, ' ', width - commas_length(mag) - (negative ? 1 : 0));
    if (negative) build_char(b, '-');
    char text[commas_most];
    build_bytes(b, text, static_cast<int>(digits_with_commas(mag, text) - text));
}

}  // namespace quenvar
