// selfsave's save structure: initialised static data that the program
// rewrites inside its own executable file.
#pragma once

#include <cstdint>

struct SaveValues {
    char id[13];  // "oneflewovert" and its terminator
    char x[21];   // up to 20 characters
    int16_t y;
};
static_assert(sizeof(SaveValues) == 36, "the save structure is 36 bytes");

// The structure in use, inside its file-placed area (save_area.cpp).
extern SaveValues* const save_values;
