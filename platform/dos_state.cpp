#include "platform/dos_state.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

DosState& dos_state(const Machine* m) {
    for (const Machine* w = m; w; w = w->parent)
        if (w->dos) return *w->dos;
    // Every machine of its own has a record; a machine without one beneath
    // a wrapper is a fault of the program that built it.
    std::fprintf(stderr, "machine \"%s\" has no DOS state\n", m ? m->name : "(none)");
    std::abort();
}

}  // namespace pc
