// The key reader: every key the interface reads, from the keyboard or
// replayed from a keystroke script; key classes and small choosers.  The
// reader's state is the KeyReader of the ScreenState each call is given
// (toolkit/screen/screen_state.h).
#pragma once

#include <cstdint>

// Scan code in the high byte, character in the low byte (0 for extended keys).
using KeyCode = std::uint16_t;

inline constexpr KeyCode key_enter = 0x1C0D;
inline constexpr KeyCode key_escape = 0x011B;
inline constexpr KeyCode key_backspace = 0x0E08;
inline constexpr KeyCode key_tab = 0x0F09;
inline constexpr KeyCode key_f1 = 0x3B00;  // F1..F10: 3B00h..4400h
inline constexpr KeyCode key_f10 = 0x4400;
inline constexpr KeyCode key_up = 0x4800;
inline constexpr KeyCode key_down = 0x5000;
inline constexpr KeyCode key_left = 0x4B00;
inline constexpr KeyCode key_right = 0x4D00;
inline constexpr KeyCode key_home = 0x4700;
inline constexpr KeyCode key_end = 0x4F00;
inline constexpr KeyCode key_pgup = 0x4900;
inline constexpr KeyCode key_pgdn = 0x5100;
inline constexpr KeyCode key_insert = 0x5200;
inline constexpr KeyCode key_delete = 0x5300;

// The key reader's state.  key_script_pos points into the keystroke
// buffer: the next key to replay or the next free slot to record.
// key_script_end, when set, is the end of that buffer: recording stops
// storing there, and a replay that reaches it (or a zero slot) hands over
// to the real keyboard.  key_ended marks the end of the keys: none can
// come any more (status 1), or Escape stopped a replay (status 0).  Once it
// is set every read answers Escape at once, every key loop leaves, and the
// program returns key_end_status from main.
struct KeyReader {
    int key_recording = 0;
    int key_interactive = 0;
    KeyCode* key_script_pos = nullptr;
    KeyCode* key_script_end = nullptr;
    int key_replay_delay = 50;  // hundredths of a second before a replayed key
    KeyCode last_key = 0;       // the last key key_read returned
    int key_ended = 0;
    int key_end_status = 0;
};

struct ScreenState;

KeyCode key_read(ScreenState* s);
void key_flush();
int key_is_fkey(KeyCode k);
int key_is_alt_letter(KeyCode k);
int key_alt_letter(KeyCode k);
// list: zero-terminated.  Characters compare as upper case, without scan code.
KeyCode key_choose(ScreenState* s, const KeyCode* list, int tone);
KeyCode key_wait_for(ScreenState* s, int ch, int tone);
int key_choose_char(ScreenState* s, const char* chars, int default_char, int tone);
int key_yes_no(ScreenState* s, int default_char, int tone);
int key_shift_state();
