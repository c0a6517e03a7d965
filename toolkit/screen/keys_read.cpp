// key_read: the keyboard, or the keystroke script replayed with a pause
// before each key; recording stores what the keyboard gives.
#include "platform/keyboard.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"

// The keys end: the mark stays, and the Escape answered for it leaves the
// loop that asked.
static KeyCode keys_end(KeyReader* r, int status) {
    r->key_ended = 1;
    r->key_end_status = status;
    return key_escape;
}

// A key from the keyboard.  When none can ever come (input closed) the
// keys end, rather than loop forever on a key that never arrives.
static KeyCode keyboard_key(KeyReader* r) {
    int k = pc::bios_key_read();
    if (k < 0) return keys_end(r, 1);
    return static_cast<KeyCode>(k);
}

static bool script_room(const KeyReader* r) {
    return r->key_script_pos && (!r->key_script_end || r->key_script_pos < r->key_script_end);
}

static KeyCode next_key(KeyReader* r) {
    if (r->key_ended) return key_escape;
    if (r->key_interactive || r->key_recording) {
        KeyCode k = keyboard_key(r);
        if (r->key_ended) return k;
        if (r->key_recording && !r->key_interactive && script_room(r)) *r->key_script_pos++ = k;
        return k;
    }
    // No script, or one used up (a zero slot or its end): the keyboard.
    if (!script_room(r) || *r->key_script_pos == 0) return keyboard_key(r);
    // Replay.  Keys typed meanwhile are consumed; Escape stops the show.
    // The waiting key is taken from the BIOS type-ahead buffer, the same one
    // DOS console input reads.
    if (pc::bios_key_peek() >= 0) {
        KeyCode typed = keyboard_key(r);
        if (r->key_ended) return typed;
        if ((typed & 0xFF) == 0x1B) {
            cursor_show(1);
            return keys_end(r, 0);
        }
    }
    KeyCode k = *r->key_script_pos++;
    tone(0, r->key_replay_delay);
    return k;
}

KeyCode key_read(ScreenState* s) {
    s->keys.last_key = next_key(&s->keys);
    return s->keys.last_key;
}

void key_flush() {
    while (pc::bios_key_peek() >= 0) pc::bios_key_read();
}

int key_shift_state() {
    return pc::bios_key_shift_state();
}
