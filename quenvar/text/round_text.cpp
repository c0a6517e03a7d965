#include "quenvar/text/round_text.h"

namespace quenvar {

namespace {

// The most a name of the tables takes ("Chicchan", "Mayapan").
constexpr int name_most = 8;

// s at p when it has at most name_most bytes; answers the byte after it, or
// null for a longer name (one as entered).
char* put_name(char* p, const char* s) {
    for (int n = 0; n <= name_most; ++n) {
        if (s[n] == 0) return p + n;
        p[n] = s[n];
    }
    return nullptr;
}

// The same piece by piece, for names of any length.
void round_build_pieces(TextBuild& b, const RoundDate& rd, int width, const char* system) {
    build_int(b, rd.tz_number, width);
    build_char(b, ' ');
    build_text(b, rd.tz_name);
    build_char(b, ' ');
    build_int(b, rd.haab_day, width);
    build_char(b, ' ');
    build_text(b, rd.haab_name);
    if (!system) return;
    build_text(b, " (");
    build_text(b, system);
    build_char(b, ')');
}

}  // namespace

void round_build(TextBuild& b, const RoundDate& rd, bool padded, bool with_system) {
    // Two numbers of at most six bytes, three names (a name that is too long
    // is put only as far as one byte past the most), three blanks and " ()".
    constexpr int most =
        6 + 1 + (name_most + 1) + 1 + 6 + 1 + (name_most + 1) + 3 + (name_most + 1);
    if (build_room(b) < most) {
        return build_cut<most>(
            b, [&](TextBuild& whole) { round_build(whole, rd, padded, with_system); });
    }
    const int width = padded ? 2 : 0;
    const char* system = with_system ? system_short_name() : nullptr;
    char* p = put_int(b.at, rd.tz_number, width);
    *p++ = ' ';
    p = put_name(p, rd.tz_name);
    if (p) {
        *p++ = ' ';
        p = put_int(p, rd.haab_day, width);
        *p++ = ' ';
        p = put_name(p, rd.haab_name);
    }
    if (p && system) {
        *p++ = ' ';
        *p++ = '(';
        p = put_name(p, system);
        if (p) *p++ = ')';
    }
    // Nothing is kept of a line a long name stopped: it is built again.
    if (!p) return round_build_pieces(b, rd, width, system);
    b.at = p;
}

void round_format(const RoundDate& rd, bool padded, bool with_system, char* out, int n) {
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    round_build(b, rd, padded, with_system);
    build_end(b, out);
}

}  // namespace quenvar
