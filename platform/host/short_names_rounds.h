// The alias codes of one class of long names, settled round by round on
// the codes alone.
//
// An alias is its class's text with a code (short_names_class.h), so names
// meet only within a class, and there only on equal codes: a class is
// settled with its members' hashes and the codes its real names hold, in
// tables no larger than the class needs (or one bit field of every code for
// a large class), without a text of any name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc::host {

// Codes counted up to 2: an open-addressed table of twice the room of the
// codes it is sized for, or for many codes two bits of every code.
class CodeCounts {
  public:
    // Empties the table, with room for expected distinct codes.
    void reset(size_t expected);
    void add(uint32_t code);
    int count(uint32_t code) const;

  private:
    size_t find(uint32_t code) const;  // the slot of code, or the empty one where it would go
    bool dense_ = false;
    std::vector<uint8_t> bits_;    // dense: two bits a code
    std::vector<uint32_t> slots_;  // code + 1, 0 for empty
    std::vector<uint8_t> counts_;
};

// A long name of a class: its alias hash (alias_hash), and what it is given.
struct AliasClaim {
    uint64_t hash = 0;
    uint32_t first = 0;  // its round-0 code
    uint32_t code = 0;   // the code of its 8.3 name
    uint32_t tag = 0;    // the caller's, kept as it is
};

// Gives each of the claims its codes, the codes in held (those of the
// class's real names) being taken: round by round a code that is taken or
// that two claims want is given up by them for their next round's, and a
// first code given up by two stays taken.
void codes_resolve(const uint32_t* held, size_t held_count, AliasClaim* claims, size_t count);

}  // namespace pc::host
