#include "platform/host/key_sequences.h"

#include <cstring>

namespace pc::host {

namespace {

struct Sequence {
    const char* bytes;  // after ESC
    int code;
};

// Cursor keys come as CSI in normal mode and as SS3 in application cursor
// mode; F1..F4 as SS3 (xterm) or CSI 11~..14~ (VT220); the Linux console
// sends CSI [A..[E for F1..F5.
constexpr Sequence sequences[] = {
    {"[A", 0x4800},   {"[B", 0x5000},   {"[C", 0x4D00},   {"[D", 0x4B00},   {"[H", 0x4700},
    {"[F", 0x4F00},   {"OA", 0x4800},   {"OB", 0x5000},   {"OC", 0x4D00},   {"OD", 0x4B00},
    {"OH", 0x4700},   {"OF", 0x4F00},   {"OP", 0x3B00},   {"OQ", 0x3C00},   {"OR", 0x3D00},
    {"OS", 0x3E00},   {"[11~", 0x3B00}, {"[12~", 0x3C00}, {"[13~", 0x3D00}, {"[14~", 0x3E00},
    {"[15~", 0x3F00}, {"[17~", 0x4000}, {"[18~", 0x4100}, {"[19~", 0x4200}, {"[20~", 0x4300},
    {"[21~", 0x4400}, {"[23~", 0x8500}, {"[24~", 0x8600}, {"[1~", 0x4700},  {"[7~", 0x4700},
    {"[4~", 0x4F00},  {"[8~", 0x4F00},  {"[2~", 0x5200},  {"[3~", 0x5300},  {"[5~", 0x4900},
    {"[6~", 0x5100},  {"[[A", 0x3B00},  {"[[B", 0x3C00},  {"[[C", 0x3D00},  {"[[D", 0x3E00},
    {"[[E", 0x3F00},  {"[E", 0x4C00},   {"OE", 0x4C00},
};

}  // namespace

int key_sequence_code(const char* seq, int n) {
    for (const Sequence& s : sequences)
        if (static_cast<int>(std::strlen(s.bytes)) == n && std::memcmp(s.bytes, seq, n) == 0)
            return s.code;
    return 0;
}

bool key_sequence_complete(const char* seq, int n) {
    if (n < 1) return false;
    if (seq[0] == 'O') return n >= 2;
    if (seq[0] != '[') return true;
    if (n >= 2 && seq[1] == '[') return n >= 3;  // the Linux console's function keys
    // CSI: parameter and intermediate bytes up to a final byte 40h..7Eh.
    unsigned char last = static_cast<unsigned char>(seq[n - 1]);
    return n >= 2 && last >= 0x40 && last <= 0x7E;
}

}  // namespace pc::host
