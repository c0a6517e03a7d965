// The escape sequences that terminals send for the PC's extended keys.
#pragma once

namespace pc::host {

// The BIOS key code (scan code x 256, character 0) of the key whose
// sequence follows ESC in seq[0..n), or 0 when it stands for no key of the
// PC keyboard.  Knows what xterm sends in normal and in application cursor
// mode, the VT220 function keys and the Linux console's F1..F5.
int key_sequence_code(const char* seq, int n);

// True once seq[0..n), the bytes after ESC, is a whole sequence: a CSI
// sequence up to its final byte, SS3 and one more byte, or ESC and any other
// byte (a key typed with Meta).
bool key_sequence_complete(const char* seq, int n);

}  // namespace pc::host
