// Settling one class's alias codes, round by round.
#include "platform/host/short_names_rounds.h"

#include <cstring>

#include "platform/host/short_names_class.h"

namespace pc::host {

// Past this many codes a table would be larger than two bits of every code.
static constexpr size_t dense_from = 32768;

void CodeCounts::reset(size_t expected) {
    dense_ = expected >= dense_from;
    if (dense_) {
        bits_.assign((alias_codes + 3) / 4, 0);
        return;
    }
    size_t room = 4;
    while (room < 2 * expected) room *= 2;
    slots_.assign(room, 0);
    counts_.assign(room, 0);
}

size_t CodeCounts::find(uint32_t code) const {
    size_t mask = slots_.size() - 1;
    size_t i = (code * 0x9E3779B1u) & mask;
    while (slots_[i] != 0 && slots_[i] != code + 1) i = (i + 1) & mask;
    return i;
}

void CodeCounts::add(uint32_t code) {
    if (dense_) {
        uint8_t& b = bits_[code >> 2];
        unsigned shift = (code & 3) * 2;
        if (((b >> shift) & 3) < 2) b = static_cast<uint8_t>(b + (1u << shift));
        return;
    }
    size_t i = find(code);
    slots_[i] = code + 1;
    if (counts_[i] < 2) ++counts_[i];
}

int CodeCounts::count(uint32_t code) const {
    if (dense_) return (bits_[code >> 2] >> ((code & 3) * 2)) & 3;
    return counts_[find(code)];
}

void codes_resolve(const uint32_t* held, size_t held_count, AliasClaim* claims, size_t count) {
    // At most a held code, a first code and a last code of each claim are
    // ever taken.
    CodeCounts taken, wanted;
    taken.reset(held_count + 2 * count);
    for (size_t k = 0; k < held_count; ++k) taken.add(held[k]);
    std::vector<uint32_t> pending(count), next;
    for (size_t k = 0; k < count; ++k) {
        claims[k].first = alias_code_of(claims[k].hash, 0);
        pending[k] = static_cast<uint32_t>(k);
    }
    for (int round = 0; !pending.empty(); ++round) {
        wanted.reset(pending.size());
        for (uint32_t k : pending) {
            AliasClaim& c = claims[k];
            c.code = round == 0 ? c.first : alias_code_of(c.hash, round);
            wanted.add(c.code);
        }
        next.clear();
        for (uint32_t k : pending)
            if (wanted.count(claims[k].code) > 1 || taken.count(claims[k].code)) next.push_back(k);
        // A first code that claims give up together stays given up: typed,
        // its alias means all of them, so no later round may take it.
        for (uint32_t k : pending)
            if (wanted.count(claims[k].code) == 1 || round == 0) taken.add(claims[k].code);
        pending.swap(next);
    }
}

}  // namespace pc::host
