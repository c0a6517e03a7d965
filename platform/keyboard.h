// The BIOS keyboard service (interrupt 16h): key codes and shift state.
//
// A key code is what AH=00h answers in AX: the scan code of the US layout in
// the high byte, the character in the low byte (0 for extended keys).
#pragma once

#include "platform/machine.h"

namespace pc {

// Shift-state bits (AH=02h).
inline constexpr int shift_right = 0x01;
inline constexpr int shift_left = 0x02;
inline constexpr int shift_ctrl = 0x04;
inline constexpr int shift_alt = 0x08;

struct KeyboardOps {
    // AH=00h: waits for a key and takes it; -1 when no key can ever come
    // (input closed).
    int (*read)(const Machine* m);
    // AH=01h: the waiting key without taking it, or -1 when none waits.
    int (*peek)(const Machine* m);
    // AH=02h: the shift-state byte.
    int (*shift_state)(const Machine* m);
};

inline int bios_key_read() {
    return machine().keyboard->read(&machine());
}
inline int bios_key_peek() {
    return machine().keyboard->peek(&machine());
}
inline int bios_key_shift_state() {
    return machine().keyboard->shift_state(&machine());
}

// The key code a US keyboard gives for a character typed with or without
// Shift or Ctrl (0x01-0x1A as Ctrl-letters, 0x1B Escape, 0x0D Enter, 0x08
// Backspace, 0x09 Tab); 0 for a byte no key types.
int key_code_for_char(int ch);
// The key code of Alt with a letter (either case): scan code x 256; 0 else.
int key_code_for_alt(int letter);

}  // namespace pc
