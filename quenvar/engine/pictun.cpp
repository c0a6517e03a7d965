/*
 * Reads, combines, values and prints eight-place numbers stored lowest place first. Parsing fills
 * a cleared record, pictun_add leaves its result in the first of two records, and the other
 * functions read a record without changing it.
 */
#include "quenvar/engine/pictun.h"

#include <cstdio>
#include <cstring>

namespace quenvar {

namespace {

// Place 1 stops at 17 because 18 of its units make one of place 2.
int place_top(int i) {
    return i == 1 ? 17 : 19;
}
int place_base(int i) {
    return i == 1 ? 18 : 20;
}

constexpr uint64_t place_days[pictun_places] = {
    1, 20, 360, 7200, 144000, 2880000, 57600000, 1152000000,
};

}  // namespace

int pictun_parse(const char* text, PictunNumber* num) {
    int place = 0;
    int weight = 1;
    // Reading backwards meets the lowest place first: "1.5" gives place[0] = 5 and place[1] = 1.
    for (size_t i = std::strlen(text); i-- > 0;) {
        char c = text[i];
        if (c == '.') {
            if (++place >= pictun_places) return 0;
            weight = 1;
        } else if (c >= '0' && c <= '9') {
            // Digits add to what the place holds, which is why the record must start cleared.
            int v = num->place[place] + (c - '0') * weight;
            if (v > place_top(place)) return 0;
            num->place[place] = static_cast<int16_t>(v);
            // Past the tens any non-zero digit is out of range; stop the
            // weight growing so long runs of leading zeros cannot overflow.
            if (weight < 1000) weight *= 10;
        } else {
            return 0;
        }
    }
    return 1;
}

int pictun_add(PictunNumber* first, PictunNumber* second, char op) {
    const int sign = op == '-' ? -1 : 1;
    for (int i = 0; i < pictun_places; ++i) {
        int v = first->place[i] + sign * second->place[i];
        // The carry goes into second, so the next turn applies it with the same sign: 0 - 1 leaves
        // 19 and subtracts one more above.
        if (v > place_top(i)) {
            v -= place_base(i);
            ++second->place[i + 1];
        } else if (v < 0) {
            v += place_base(i);
            ++second->place[i + 1];
        }
        first->place[i] = static_cast<int16_t>(v);
    }
    // This place is not cleared here, so second must arrive with it at 0.
    return second->place[8];
}

uint64_t pictun_days(const PictunNumber& num) {
    uint64_t days = 0;
    for (int i = 0; i < pictun_places; ++i)
        days += static_cast<uint64_t>(num.place[i] < 0 ? 0 : num.place[i]) * place_days[i];
    return days;
}

void pictun_format(const PictunNumber& num, char* out, int n) {
    const int16_t* p = num.place;
    std::snprintf(out, static_cast<size_t>(n), "%02d.%02d.%02d.%02d.%02d.%02d.%02d.%02d", p[7],
                  p[6], p[5], p[4], p[3], p[2], p[1], p[0]);
}

}  // namespace quenvar
