// Settling one class's alias codes, round by round.
#include "platform/host/short_names_rounds.h"

namespace pc::host {

void CodeCounts::reset(size_t expected) {
    size_t room = 16;
    while (room < 2 * expected + 2) room *= 2;
    // Two bits of every code, where a table would be larger.
    size_t field = (alias_codes + 3) / 4;
    dense_ = room * sizeof(uint32_t) > field;
    used_ = 0;
    if (dense_)
        bits_.assign(field, 0);
    else
        slots_.assign(room, 0);
}

void CodeCounts::grow() {
    std::vector<uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (uint32_t s : old)
        if (s) slots_[find((s & (one - 1)) - 1)] = s;
}

void codes_resolve(const uint32_t* held, size_t held_count, AliasClaim* claims, size_t count) {
    CodeCounts taken, wanted;
    taken.reset(held_count + count);
    for (size_t k = 0; k < held_count; ++k) taken.add(held[k]);
    std::vector<uint32_t> pending(count), next;
    for (size_t k = 0; k < count; ++k) pending[k] = static_cast<uint32_t>(k);
    // The tables lie all over as many bytes as there are codes: each code's
    // place is fetched some claims ahead of its use.
    constexpr size_t ahead = 16;
    for (int round = 0; !pending.empty(); ++round) {
        wanted.reset(pending.size());
        size_t n = pending.size();
        for (uint32_t k : pending) claims[k].code = alias_code_of(claims[k].hash, round);
        for (size_t p = 0; p < n; ++p) {
            if (p + ahead < n) wanted.prefetch(claims[pending[p + ahead]].code);
            wanted.add(claims[pending[p]].code);
        }
        // A code two claims want is given up by both, and a taken one by its
        // claim; of the others, each is taken now, as is every first code:
        // a first code that claims give up together stays given up (typed,
        // its alias means all of them, so no later round may take it).  A
        // code taken in this round is wanted by one claim only, which takes
        // it, so the order of the claims is of no matter.
        // Which claims give up their code is not foreseen: no branch on it.
        next.resize(n);
        size_t kept = 0;
        for (size_t p = 0; p < n; ++p) {
            if (p + ahead < n) {
                uint32_t later = claims[pending[p + ahead]].code;
                wanted.prefetch(later);
                taken.prefetch(later);
            }
            uint32_t k = pending[p];
            uint32_t code = claims[k].code;
            int want = wanted.count(code);
            next[kept] = k;
            kept += (want > 1) | (taken.count(code) != 0);
            taken.add_if(code, want == 1 || round == 0);
        }
        next.resize(kept);
        pending.swap(next);
    }
}

}  // namespace pc::host
