// The state of the DOS behaviour written once above the machines: the
// searches with the transfer area (dirs_search.cpp), which handles read in
// text mode (files_text.cpp) and the template of buffered line input
// (console_line.cpp).  It belongs to the machine DOS runs over: each machine
// of its own holds one record (Machine::dos), and a wrapper, which has none,
// shares the record of the machine it stands on, whose handles and
// directories it passes on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dirs.h"
#include "platform/machine.h"

namespace pc {

struct DosState {
    // What a search walks: first its own entries ("." and "..", or the one
    // a name without wildcards means), then the entries of its slot's
    // listing, each matched against its pattern when the walk reaches it,
    // so that nothing is kept a name.  pos counts over both.
    struct Search {
        uint32_t id = 0;  // 0: no search
        std::vector<DirName> own;
        size_t listed = 0;       // the entries of the slot's listing
        char pattern[11] = {};   // in the 11-character form (fcb_form)
        size_t pos = 0;
        int attr = 0;
    };
    Search searches[search_slots];
    uint32_t next_id = 1;  // [1, 2^32 - 1]: 0 names no search
    FindData default_dta{};
    FindData* dta = nullptr;  // the current transfer area; null: default_dta

    // Handles of both machines are small numbers; every open and create
    // sets its handle's mark, so a mark left by an earlier file is never read.
    static constexpr int max_marked = 64;
    bool text_mode[max_marked] = {};

    // The line last ended with Enter, for the copying keys.
    static constexpr int line_cap = 255;  // DOS keeps the count in a byte
    char line_text[line_cap] = {};
    int line_count = 0;
};

// The record of m: its own, or that of the first machine beneath it that
// has one.
DosState& dos_state(const Machine* m);

}  // namespace pc
