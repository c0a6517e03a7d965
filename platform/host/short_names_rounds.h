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

#include "platform/host/short_names_class.h"

namespace pc::host {

// Codes counted up to 2: an open-addressed table that grows at half full,
// each slot the code + 1 with its count above it, or, for many codes, two
// bits of every code.
class CodeCounts {
  public:
    // Empties the table, with room for expected distinct codes.
    void reset(size_t expected);
    void add(uint32_t code) { add_if(code, true); }
    // add(code) when yes; without a branch on it for many codes, where
    // which codes are counted is not foreseen.
    void add_if(uint32_t code, bool yes) {
        if (dense_) {
            uint8_t& b = bits_[code >> 2];
            unsigned shift = (code & 3) * 2;
            unsigned more = yes & (((b >> shift) & 3) < 2);
            b = static_cast<uint8_t>(b + (more << shift));
            return;
        }
        if (!yes) return;
        uint32_t& s = slots_[find(code)];
        if (s == 0) {
            s = code + 1;
            if (2 * ++used_ > slots_.size()) {
                s += one;
                grow();
                return;
            }
        }
        if ((s >> count_shift) < 2) s += one;
    }
    int count(uint32_t code) const {
        if (dense_) return (bits_[code >> 2] >> ((code & 3) * 2)) & 3;
        return static_cast<int>(slots_[find(code)] >> count_shift);
    }

    // Starts fetching where code is counted, for a use some codes later.
    void prefetch(uint32_t code) const {
        if (dense_)
            __builtin_prefetch(bits_.data() + (code >> 2));
        else
            __builtin_prefetch(slots_.data() + ((code * 0x9E3779B1u) & (slots_.size() - 1)));
    }

  private:
    static constexpr unsigned count_shift = 21;  // above every code + 1
    static constexpr uint32_t one = 1u << count_shift;
    static_assert(alias_codes < (1u << count_shift));
    // The slot of code, or the empty one where it would go.
    size_t find(uint32_t code) const {
        size_t mask = slots_.size() - 1;
        size_t i = (code * 0x9E3779B1u) & mask;
        while (slots_[i] != 0 && (slots_[i] & (one - 1)) != code + 1) i = (i + 1) & mask;
        return i;
    }
    void grow();
    bool dense_ = false;
    std::vector<uint8_t> bits_;    // dense: two bits a code
    std::vector<uint32_t> slots_;  // 0 for empty
    size_t used_ = 0;
};

// A long name of a class: its alias hash (alias_hash), and what it is given.
struct AliasClaim {
    uint64_t hash = 0;
    uint32_t code = 0;  // the code of its 8.3 name
    uint32_t tag = 0;   // the caller's, kept as it is
};

// Gives each of the claims its code, the codes in held (those of the
// class's real names) being taken: round by round a code that is taken or
// that two claims want is given up by them for their next round's, and a
// first code given up by two stays taken.  A claim's first code is
// alias_code_of(hash, 0).
void codes_resolve(const uint32_t* held, size_t held_count, AliasClaim* claims, size_t count);

}  // namespace pc::host
