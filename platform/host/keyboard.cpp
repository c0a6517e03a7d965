// Keyboard of the host: the presenter's decoded terminal input once the
// screen is in use; before that, keys of the console in raw mode.
#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/host/video_host.h"
#include "platform/machine.h"

namespace pc::host {

static int waiting = -1;  // a key taken to look at it, not yet read

static int console_key() {
    const ConsoleOps* con = host_machine()->console;
    int c = con->key_no_echo();
    if (c < 0) return -1;
    if (c == 0) {
        int scan = con->key_no_echo();
        return scan < 0 ? -1 : scan << 8;
    }
    int code = key_code_for_char(c);
    return code ? code : c;
}

static int kb_read() {
    if (waiting >= 0) {
        int k = waiting;
        waiting = -1;
        return k;
    }
    if (!video_shown()) return console_key();
    return video_key(true);
}

static int kb_peek() {
    if (waiting < 0) {
        if (video_shown()) {
            waiting = video_key(false);
        } else if (host_machine()->console->key_ready()) {
            waiting = console_key();
        }
    }
    return waiting;
}

// A terminal reports no shift keys of their own.
static int kb_shift_state() {
    return 0;
}

extern const KeyboardOps keyboard_ops = {kb_read, kb_peek, kb_shift_state};

}  // namespace pc::host
