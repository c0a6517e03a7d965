// The state of a full-screen run: the key reader, the save stack the
// windows and menus push onto, and the defaults of the message and error
// windows.  One record its user keeps and hands to every key, window, menu
// and field call, so that two runs (over one machine or two) stand side by
// side, each answering from its own record.
#pragma once

#include "toolkit/screen/keys.h"
#include "toolkit/screen/window.h"

struct ScreenState {
    KeyReader keys;
    SaveStack saves;
    WindowAttrs windows;
};
