/*
 * Writes a long count as five dotted numbers, either onto a text being built or into a buffer of
 * its own.
 */
#include "quenvar/text/long_count_text.h"

namespace quenvar {

void long_count_build(TextBuild& b, const LongCount& lc, bool padded) {
    // Five places of at most six bytes ("-32768") and the four dots.
    constexpr int most = 5 * 6 + 4;
    // The spare room holds exactly most bytes of text, so the inner call passes this test and does
    // not recurse again.
    if (build_room(b) < most)
        return build_cut<most>(b, [&](TextBuild& whole) { long_count_build(whole, lc, padded); });
    // Width 2 turns 9 into "09" but leaves "-1" as it is, the sign taking a column.
    const int width = padded ? 2 : 0;
    char* p = put_int(b.at, lc.baktun, width, '0');
    *p++ = '.';
    p = put_int(p, lc.katun, width, '0');
    *p++ = '.';
    p = put_int(p, lc.tun, width, '0');
    *p++ = '.';
    p = put_int(p, lc.uinal, width, '0');
    *p++ = '.';
    b.at = put_int(p, lc.kin, width, '0');
}

void long_count_format(const LongCount& lc, bool padded, char* out, int n) {
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    long_count_build(b, lc, padded);
    build_end(b, out);
}

}  // namespace quenvar
