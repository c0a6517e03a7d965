// Where the save structure lies in the executable file.
//
// The block search reads the file in blocks of 4000 bytes and never looks at
// the last 35 start positions of a block.  The area is aligned to 32 bytes,
// and a data address and its file offset agree modulo the page size, so the
// structure's file offset is a multiple of 32: 3968 is then the only
// remainder modulo 4000 that the search skips.  The area holds two slots 36
// bytes apart; when the first would fall on 3968, the second lands on 4 of
// the next block.  The build links a probe with slot 0, measures it, and
// compiles the program with the slot that is seen (SELFSAVE_SLOT, from
// selfsave_slot.h); a check after the link proves the search finds it.
#include "save_area.h"

#ifdef SELFSAVE_SLOT_HEADER
#include "selfsave_slot.h"
#endif

static_assert(SELFSAVE_SLOT == 0 || SELFSAVE_SLOT == 1);

// The id must appear in the file only here: no other copy of it is built.
static constexpr SaveValues slot_content(int slot) {
    return slot == SELFSAVE_SLOT ? SaveValues{"oneflewovert", "ABC", 123} : SaveValues{};
}

alignas(32) static SaveValues save_area[2] = {slot_content(0), slot_content(1)};

SaveValues* const save_values = &save_area[SELFSAVE_SLOT];
