/*
 * Writes 64-bit numbers with group commas into a caller's buffer, cut where it ends; without a
 * byte for the terminator, out stays untouched.
 */
#include "quenvar/text/group_digits.h"

#include "quenvar/text/text_build.h"

namespace quenvar {

char* group_digits_u64(uint64_t v, char* out, int n) {
    if (n <= 0) return out;
    TextBuild b = text_build(out, n);
    build_grouped_magnitude(b, v, false);
    build_end(b, out);
    return out;
}

char* group_digits_i64(int64_t v, char* out, int n) {
    if (n <= 0) return out;
    TextBuild b = text_build(out, n);
    build_grouped(b, v);
    build_end(b, out);
    return out;
}

}  // namespace quenvar
