// Eight-place numbers in the Mayan modified vigesimal notation: reading,
// addition and subtraction with carry, and their value in days.
#pragma once

#include <cstdint>

namespace quenvar {

// place[0] kins .. place[7] kinchiltuns; place[8] receives a carry or
// borrow that leaves place 7.
struct PictunNumber {
    int16_t place[9];
};

inline constexpr int pictun_places = 8;
inline constexpr uint64_t pictun_max_days = 23039999999ULL;  // 19.19.19.19.19.19.17.19

// Reads a dotted text of digits (lowest place last) into a cleared record;
// 1 when it is a valid number, else 0.
int pictun_parse(const char* text, PictunNumber* num);
// first = first op second, op '+' or '-'; second is used as work space.
// Answers second's carry place: non-zero on overflow or underflow.
int pictun_add(PictunNumber* first, PictunNumber* second, char op);
// The exact number of days.
uint64_t pictun_days(const PictunNumber& num);

// "%02d.%02d.%02d.%02d.%02d.%02d.%02d.%02d", places 7 down to 0.
void pictun_format(const PictunNumber& num, char* out, int n);

}  // namespace quenvar
