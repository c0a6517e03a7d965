// The table of named correlations as it starts: ten named entries, then the
// free slot (an empty name) for a number the user types that none of them
// has.
#pragma once

#include <cstdint>

namespace quenvar {

struct CorrelationEntry {
    int32_t value;   // Julian day number of 0.0.0.0.0
    char name[20];   // empty: the free slot, which ends the named list
    char upper[20];  // upper-case copy, made by correlation_names_init
};
static_assert(sizeof(CorrelationEntry) == 44);

inline constexpr int correlation_count = 11;

inline constexpr CorrelationEntry named_correlations[correlation_count] = {
    {482699, "Smiley", ""},
    {487410, "Owen", ""},
    {489138, "Makemson", ""},
    {489384, "Spinden", ""},
    {553279, "Kelley", ""},
    {584283, "Thompson", ""},
    {626927, "Kreichgauer", ""},
    {674265, "Hochleitner", ""},
    {679108, "Escalona Ramos", ""},
    {774078, "Weitzel", ""},
    {-1, "", ""},
};

}  // namespace quenvar
