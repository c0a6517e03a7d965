// Keyboard of the host: the presenter's decoded terminal input once the
// screen is in use; before that, keys of the console in raw mode.
#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/host/areas.h"
#include "platform/host/host_state.h"
#include "platform/host/video_host.h"
#include "platform/machine.h"

namespace pc::host {

// The host's own console, never a wrapper's: the console-to-screen shim
// reads its keys from this keyboard.
static int console_key(const Machine* m) {
    int c = console_ops.key_no_echo(m);
    if (c < 0) return -1;
    if (c == 0) {
        int scan = console_ops.key_no_echo(m);
        return scan < 0 ? -1 : scan << 8;
    }
    int code = key_code_for_char(c);
    return code ? code : c;
}

static int kb_read(const Machine* m) {
    int& waiting = host_of(m).keyboard.waiting;
    if (waiting >= 0) {
        int k = waiting;
        waiting = -1;
        return k;
    }
    if (!video_shown(m)) return console_key(m);
    return video_key(m, true);
}

static int kb_peek(const Machine* m) {
    int& waiting = host_of(m).keyboard.waiting;
    if (waiting < 0) {
        if (video_shown(m)) {
            waiting = video_key(m, false);
        } else if (console_ops.key_ready(m)) {
            waiting = console_key(m);
        }
    }
    return waiting;
}

// A terminal reports no shift keys of their own.
static int kb_shift_state(const Machine*) {
    return 0;
}

extern const KeyboardOps keyboard_ops = {kb_read, kb_peek, kb_shift_state};

}  // namespace pc::host
