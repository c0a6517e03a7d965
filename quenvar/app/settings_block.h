// The settings block: 814 bytes of initialised data that the program finds
// in its own executable by the 12-byte marker and writes back at exit.  It
// carries only the keystroke script.
#pragma once

#include <cstdint>

#include "quenvar/app/demo_script.h"

namespace quenvar {

inline constexpr int marker_length = 12;
inline constexpr int settings_block_size = 814;
inline constexpr int exe_search_buffer = 4096;

struct SettingsBlock {
    unsigned char marker[marker_length];
    uint16_t reserved;
    uint16_t keys[script_slots];  // low byte first, as the file holds them
};
static_assert(sizeof(SettingsBlock) == settings_block_size);

// A global of its own: the link places it in its own section of the file
// (settings_block.ld), where the search finds it.
extern SettingsBlock settings_block;

}  // namespace quenvar
