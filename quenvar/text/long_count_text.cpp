#include "quenvar/text/long_count_text.h"

#include "quenvar/text/text_build.h"

namespace quenvar {

void long_count_build(TextBuild& b, const LongCount& lc, bool padded) {
    const int16_t places[5] = {lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin};
    if (build_room(b) < long_count_most) {
        // Cut where the room ends.
        for (int i = 0; i < 5; ++i) {
            if (i > 0) build_char(b, '.');
            build_int(b, places[i], padded ? 2 : 0, '0');
        }
        return;
    }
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
