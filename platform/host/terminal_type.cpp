// Whether a terminal type can show a full screen, asked of terminfo before
// curses starts (curses itself would run blind on such a terminal).
#include "platform/host/terminal.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

namespace pc::host {

// Whether the terminal type can run a full screen; else the reason.
bool terminal_type_usable(const char* term, int out_fd, char* why, int n) {
    size_t size = static_cast<size_t>(n);
    if (!term || !*term) {
        std::snprintf(why, size, "this program needs a terminal that can move its cursor, "
                                 "and TERM is not set");
        return false;
    }
    int err = 0;
    if (setupterm(term, out_fd, &err) != OK) {
        if (err == -1)
            std::snprintf(why, size, "this program needs the terminfo descriptions of terminals, "
                                     "and none are installed");
        else
            std::snprintf(why, size, "this program needs a terminal type it knows, "
                                     "and \"%.40s\" has no terminfo description here",
                          term);
        return false;
    }
    const char* cup = tigetstr("cup");
    bool moves = cup && cup != reinterpret_cast<const char*>(-1) && !tigetflag("hc");
    del_curterm(cur_term);
    if (!moves) {
        std::snprintf(why, size, "this program needs a terminal that can move its cursor, "
                                 "and the terminal type \"%.40s\" cannot",
                      term);
        return false;
    }
    return true;
}

}  // namespace pc::host
