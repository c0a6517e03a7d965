#include "quenvar/app/settings_block.h"

#include <bit>

namespace quenvar {

namespace {

constexpr SettingsBlock initial_block() {
    SettingsBlock b{};
    // C7h C8h "Quen*var" D9h BEh.  Built at compile time, so these bytes
    // lie in the executable only inside the block itself.
    const unsigned char marker[marker_length] = {0xC7, 0xC8, 'Q', 'u', 'e',  'n',
                                                 '*',  'v',  'a', 'r', 0xD9, 0xBE};
    for (int i = 0; i < marker_length; ++i) b.marker[i] = marker[i];
    b.reserved = 0;
    ScriptBuilder s = demo_script();
    for (int i = 0; i < script_slots; ++i) b.keys[i] = s.keys[i];
    return b;
}

}  // namespace

// Page-aligned, so that the block starts a 4096-byte block of the file:
// the search examines only starts with the whole block inside one read.
// Its own section, which the program's link places near the start of the
// file (settings_block.ld).  Mutable initialised data: recording writes
// the keys into it.
[[gnu::section(".quenvar_block")]] alignas(4096) constinit SettingsBlock settings_block =
    initial_block();

// The keystroke slots are stored low byte first.
static_assert(std::endian::native == std::endian::little);

}  // namespace quenvar
