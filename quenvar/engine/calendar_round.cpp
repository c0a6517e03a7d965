/*
 * Converts day counts to tzolkin/haab dates and back under the system chosen by month base and
 * year-bearer set. The choice sits in the shared converter_settings and is read again on each
 * call, so a date must be checked and located under the same settings. A day count enters through
 * mdc_to_round, a typed date through round_validate; both reduce it to tz_pos and haab_pos.
 * round_in_system and round_position work from those two positions alone, so one of the first two
 * calls has to come before them.
 */
#include "quenvar/engine/calendar_round.h"

#include <cstdio>
#include <cstring>

namespace quenvar {

namespace {

constexpr char upper_of(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A table entry with its upper-case copy made as the program is built, so
// that the tables are constants.
template <class Name>
constexpr Name name_entry(const char* name) {
    // The zero fill supplies both terminators, as the loop stops one byte short of the array; a
    // longer name would be cut without an error.
    Name n{};
    for (size_t i = 0; name[i] && i + 1 < sizeof n.name; ++i) {
        n.name[i] = name[i];
        n.upper[i] = upper_of(name[i]);
    }
    return n;
}

}  // namespace

// Indexed by t % 20, so the order matters: 0 is Imix, 19 is Ahau. constexpr alone would give
// internal linkage; the extern declaration in the header makes the table visible elsewhere.
constexpr DayName day_names[day_name_count] = {
    name_entry<DayName>("Imix"),  name_entry<DayName>("Ik"),       name_entry<DayName>("Akbal"),
    name_entry<DayName>("Kan"),   name_entry<DayName>("Chicchan"), name_entry<DayName>("Cimi"),
    name_entry<DayName>("Manik"), name_entry<DayName>("Lamat"),    name_entry<DayName>("Muluc"),
    name_entry<DayName>("Oc"),    name_entry<DayName>("Chuen"),    name_entry<DayName>("Eb"),
    name_entry<DayName>("Ben"),   name_entry<DayName>("Ix"),       name_entry<DayName>("Men"),
    name_entry<DayName>("Cib"),   name_entry<DayName>("Caban"),    name_entry<DayName>("Eznab"),
    name_entry<DayName>("Cauac"), name_entry<DayName>("Ahau"),
};

constexpr MonthName month_names[month_name_count] = {
    name_entry<MonthName>("Pop"),    name_entry<MonthName>("Uo"),
    name_entry<MonthName>("Zip"),    name_entry<MonthName>("Zodz"),
    name_entry<MonthName>("Zec"),    name_entry<MonthName>("Xul"),
    name_entry<MonthName>("Yaxkin"), name_entry<MonthName>("Mol"),
    name_entry<MonthName>("Chen"),   name_entry<MonthName>("Yax"),
    name_entry<MonthName>("Zac"),    name_entry<MonthName>("Ceh"),
    name_entry<MonthName>("Mac"),    name_entry<MonthName>("Kankin"),
    name_entry<MonthName>("Muan"),   name_entry<MonthName>("Pax"),
    name_entry<MonthName>("Kayub"),  name_entry<MonthName>("Cumku"),
    name_entry<MonthName>("Uayeb"),
};

// Each row holds the day names that can fall on haab position 0 under that set. 365 % 20 is 5, so
// they lie five apart: for set 2 the indexes are 1, 6, 11 and 16.
const char year_bearer_labels[3][30] = {
    "  Kan, Muluc, Ix, Cauac  ",
    "  Akbal, Lamat, Ben, Eznab  ",
    "  Ik, Manik, Eb, Caban  ",
};

namespace {

struct SystemName {
    char short_name[30];
    // The Mayapan entry fills all 30 bytes, terminator included.
    char long_name[30];
};

// By month base, then year-bearer set.
const SystemName system_names[2][3] = {
    {{"Yucatan", "Yucatan system"},
     {"Campeche", "Campeche system"},
     {"Tikal", "Tikal system (Dresden Codex)"}},
    {{"Mayapan", "Mayapan system (Madrid Codex)"},
     {"A", "A System (not used)"},
     {"B", "B System (not used)"}},
};

// Per year-bearer set: the residue that tz_pos - haab_pos must share with
// it modulo 5, and the offset that turns the first matching x into the
// count of 0.0.0.0.0 origin.
constexpr int round_d[3] = {143, 182, 221};
// Tied to the offsets 159 and 346 + set in mdc_to_round; a change there needs new values here.
constexpr int32_t round_k[3] = {6224, 1843, 16442};

void upper_copy(const char* from, char* to, size_t n) {
    size_t i = 0;
    for (; from[i] && i + 1 < n; ++i) to[i] = upper_of(from[i]);
    to[i] = 0;
}

// round_system_set stores the set as given, so a value outside 0..2 is read as 2 here to keep the
// table lookups in bounds.
int set_index() {
    return converter_settings.year_bearer_set >= 0 && converter_settings.year_bearer_set <= 2
               ? converter_settings.year_bearer_set
               : 2;
}

// Upper-cases an entered name into buf; 0 when it is missing, -1 when it is
// too long to be any table name, else 1.
int entered_upper(const char* name, char* buf, size_t n) {
    if (name == nullptr || name[0] == 0) return 0;
    if (std::strlen(name) >= n) return -1;
    upper_copy(name, buf, n);
    return 1;
}

}  // namespace

void round_system_set(int base, int set) {
    converter_settings.month_base[0] = base == 1 ? '1' : '0';
    converter_settings.month_base[1] = 0;
    converter_settings.year_bearer_set = static_cast<int16_t>(set);
}

int round_month_base() {
    return converter_settings.month_base[0] == '1' ? 1 : 0;
}

const char* system_short_name() {
    return system_names[round_month_base()][set_index()].short_name;
}
const char* system_long_name() {
    return system_names[round_month_base()][set_index()].long_name;
}

void mdc_to_round(int32_t n, RoundDate* rd) {
    // n moved by a whole number of calendar rounds to be at least 0, so
    // that the remainders are unsigned ones, which cost less.
    constexpr int64_t rounds = (-int64_t{INT32_MIN} + round_days - 1) / round_days;
    // 18,980 is 73 * 260 and 52 * 365, so the shift changes neither remainder. INT32_MIN becomes
    // 8,452.
    auto u = static_cast<uint64_t>(n + rounds * round_days);
    // Day 0 gives t = 159: 159 % 13 + 1 = 4 and 159 % 20 = 19, hence 4 Ahau.
    auto t = static_cast<uint32_t>((u + 159) % 260);
    rd->tz_pos = static_cast<int16_t>(t);
    rd->tz_number = static_cast<int16_t>(t % 13 + 1);
    rd->tz_name = day_names[t % 20].name;
    auto h = static_cast<uint32_t>((u + 346 + static_cast<uint32_t>(set_index())) % 365);
    rd->haab_pos = static_cast<int16_t>(h);
    rd->haab_month = static_cast<int16_t>(h / 20);
    // The month base shifts only the written day, not haab_pos: h = 348 is 8 Cumku with base 0 and
    // 9 Cumku with base 1.
    rd->haab_day = static_cast<int16_t>(h % 20 + static_cast<uint32_t>(round_month_base()));
    rd->haab_name = month_names[h / 20].name;
}

int round_validate(RoundDate* rd) {
    const int b = round_month_base();
    char buf[16];
    rd->status = round_ok;
    // Must precede the search for pos below, which would find no match for a number outside 1..13.
    if (rd->tz_number < 1 || rd->tz_number > 13) return rd->status = round_bad_tz_number;

    int e = entered_upper(rd->tz_name, buf, sizeof buf);
    if (e == 0) return rd->status = round_no_tz_name;
    int index = -1;
    // An over-long name (e = -1) skips the search and ends as a bad name.
    for (int i = 0; e > 0 && i < day_name_count; ++i) {
        if (std::strcmp(buf, day_names[i].upper) == 0) {
            index = i;
            break;
        }
    }
    if (index < 0) return rd->status = round_bad_tz_name;
    rd->tz_index = static_cast<int16_t>(index);
    rd->tz_name = day_names[index].name;
    // 4 Ahau starts at 19 and goes up by 20 until 159, where 159 % 13 + 1 is 4. At most 12 steps
    // are needed, so pos stays within 259.
    int pos = index;
    while (pos % 13 + 1 != rd->tz_number) pos += 20;  // unique: 13 and 20 are coprime
    rd->tz_pos = static_cast<int16_t>(pos);

    if (rd->haab_day < 0 || rd->haab_day > 20) return rd->status = round_bad_haab_number;
    if (rd->haab_day < b || rd->haab_day > 19 + b) return rd->status = round_haab_number_base;

    e = entered_upper(rd->haab_name, buf, sizeof buf);
    if (e == 0) return rd->status = round_no_haab_name;
    int month = -1;
    for (int i = 0; e > 0 && i < month_name_count; ++i) {
        if (std::strcmp(buf, month_names[i].upper) == 0) {
            month = i;
            break;
        }
    }
    if (month < 0) return rd->status = round_bad_haab_name;
    rd->haab_month = static_cast<int16_t>(month);
    rd->haab_name = month_names[month].name;
    // Uayeb has five days, which keeps haab_pos at 364 or below.
    if (month == uayeb && rd->haab_day > 4 + b) return rd->status = round_uayeb_too_long;

    rd->haab_pos = static_cast<int16_t>(month * 20 + rd->haab_day - b);
    return rd->status = round_ok;
}

int round_in_system(const RoundDate& rd) {
    return (rd.tz_pos - rd.haab_pos - round_d[set_index()]) % 5 == 0;
}

// Finds x below 18,980 that fits both cycles, then shifts it to the day count. For 4 Ahau 8 Cumku
// in set 2, x starts at 159 - 221 + 260 = 198 and reaches 2538, where 2538 % 365 = 348; 2538 +
// 16442 is one full round, so the answer is 0. A date outside the system runs through all 73
// candidates and gives -1.
int32_t round_position(const RoundDate& rd) {
    int32_t x = rd.tz_pos - round_d[set_index()];
    if (x < 0) x += 260;
    while (x < round_days && x % 365 != rd.haab_pos) x += 260;
    if (x >= round_days) return -1;
    return (x + round_k[set_index()]) % round_days;
}

}  // namespace quenvar
