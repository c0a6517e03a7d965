// Reference calculations for the converter's tests, written from the
// published relations and the textbook day-number formulas, not from the
// program: Julian day numbers of Gregorian and Julian dates and back,
// 0.0.0.0.0 = 4 Ahau 8 Cumku = JDN 584,283 (the correlation's day),
// 260- and 365-day cycles, year bearers as the tzolkin day of 0 Pop.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace reference {

struct Ymd {
    int64_t year;
    int month;
    int day;
};

inline int64_t floor_div(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
inline int64_t floor_mod(int64_t a, int64_t b) {
    return a - floor_div(a, b) * b;
}

// Fliegel and Van Flandern, with floored division for early years.
inline int64_t jdn_gregorian(int64_t y, int m, int d) {
    int64_t a = floor_div(14 - m, 12), yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + floor_div(153 * mm + 2, 5) + 365 * yy + floor_div(yy, 4) - floor_div(yy, 100) +
           floor_div(yy, 400) - 32045;
}
inline int64_t jdn_julian(int64_t y, int m, int d) {
    int64_t a = floor_div(14 - m, 12), yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + floor_div(153 * mm + 2, 5) + 365 * yy + floor_div(yy, 4) - 32083;
}
// The inverses (Richards), for day numbers from 0 on.
inline Ymd gregorian_of(int64_t jdn) {
    int64_t a = jdn + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
    int64_t d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    return {100 * b + d - 4800 + m / 10, static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}
inline Ymd julian_of(int64_t jdn) {
    int64_t c = jdn + 32082, d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    return {d - 4800 + m / 10, static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

inline const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline const char* const day_names[] = {
    "Imix", "Ik",   "Akbal", "Kan", "Chicchan", "Cimi",  "Manik", "Lamat", "Muluc", "Oc",
    "Chuen", "Eb",  "Ben",   "Ix",  "Men",      "Cib",   "Caban", "Eznab", "Cauac", "Ahau"};
inline const char* const month_names[] = {"Pop", "Uo",  "Zip",    "Zodz", "Zec",   "Xul",   "Yaxkin",
                                          "Mol", "Chen", "Yax",   "Zac",  "Ceh",   "Mac",   "Kankin",
                                          "Muan", "Pax", "Kayub", "Cumku", "Uayeb"};

struct Round {
    int tz_number;
    int tz_name;  // index into day_names
    int haab_day;
    int haab_month;
};

// bearer_residue: the tzolkin name index of 0 Pop modulo 5 (Kan set 3,
// Akbal set 2, Ik set 1); base 0 or 1 numbers the haab days from 0 or 1.
inline Round round_of(int64_t mdc, int bearer_residue = 1, int base = 0) {
    Round r{};
    r.tz_number = static_cast<int>(floor_mod(mdc + 3, 13)) + 1;
    r.tz_name = static_cast<int>(floor_mod(mdc + 19, 20));
    // 8 Cumku is haab day 17 * 20 + 8 = 348; the set moves the start of the
    // year so that 0 Pop falls on a day of its bearers.
    int64_t pos = floor_mod(mdc + 348 + (1 - bearer_residue), 365);
    r.haab_day = static_cast<int>(pos % 20) + base;
    r.haab_month = static_cast<int>(pos / 20);
    return r;
}

inline std::string commas(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (n < 0 ? "-" : "") + out;
}

struct LongCount {
    int64_t baktun, katun, tun, uinal, kin;
};
inline LongCount long_count_of(int64_t mdc) {
    return {mdc / 144000, mdc / 7200 % 20, mdc / 360 % 20, mdc / 20 % 18, mdc % 20};
}
inline std::string dotted(const LongCount& lc, bool padded = false) {
    char buf[80];
    std::snprintf(buf, sizeof buf,
                  padded ? "%02lld.%02lld.%02lld.%02lld.%02lld" : "%lld.%lld.%lld.%lld.%lld",
                  static_cast<long long>(lc.baktun), static_cast<long long>(lc.katun),
                  static_cast<long long>(lc.tun), static_cast<long long>(lc.uinal),
                  static_cast<long long>(lc.kin));
    return buf;
}
inline std::string date_text(const Ymd& d, bool padded = false) {
    char buf[64];
    std::snprintf(buf, sizeof buf, padded ? "%2d %s %lld" : "%d %s %lld", d.day,
                  months[d.month - 1], static_cast<long long>(d.year));
    return buf;
}

}  // namespace reference
