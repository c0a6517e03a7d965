// An attribute filter, a value its user keeps, set from attribute letters
// such as "AS!R": letters of "RHSVDA" wanted before an optional "!",
// refused after.
#pragma once

#include <cstdint>

// DOS attribute bits, in the order of the letters "RHSVDA".
inline constexpr int attr_r = 0x01;  // read-only
inline constexpr int attr_h = 0x02;  // hidden
inline constexpr int attr_s = 0x04;  // system
inline constexpr int attr_v = 0x08;  // volume label
inline constexpr int attr_d = 0x10;  // directory
inline constexpr int attr_a = 0x20;  // archive

// One selector per attribute in the order R, H, S, V, D, A: 0 the entry must
// not have it, 1 wanted, 2 either way.
struct AttrFilter {
    int16_t sel[6];
};

inline constexpr const char* attr_letters = "RHSVDA";

// Upper-cases spec in place and sets *f from it; a null or empty spec sets
// the default (R 2, H 0, S 2, V 0, D 0, A 2).  0, -1 a character outside
// "RHSVDA!", -2 a character given twice (*f unchanged).
int attr_filter_set(AttrFilter* f, char* spec);
// 1 when an entry with this DOS attribute byte passes *f, else 0.
int attr_filter_match(const AttrFilter* f, int attr);
