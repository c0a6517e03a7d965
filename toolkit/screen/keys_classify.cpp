// Key classes and the small choosers that wait for one of a set of keys.
#include <cstring>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/tone.h"

// Indexed by scan code minus 10h, with stars filling the codes between the letter rows: 1Eh gives
// index 14, the A.
static const char alt_letters[] = "QWERTYUIOP****ASDFGHJKL*****ZXCVBNM";

static int upper(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

int key_is_fkey(KeyCode k) {
    return (k >= key_f1 && k <= key_f10) ? 1 : 0;
}

int key_is_alt_letter(KeyCode k) {
    int scan = k >> 8;
    if ((k & 0xFF) != 0) return 0;
    return ((scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
            (scan >= 0x2C && scan <= 0x32))
               ? 1
               : 0;
}

// Looks at the scan code only, so callers check key_is_alt_letter first when the key may be
// something else. A code in a gap answers a star, one outside the table 0.
int key_alt_letter(KeyCode k) {
    int i = (k >> 8) - 0x10;
    return (i >= 0 && i < static_cast<int>(sizeof alt_letters) - 1) ? alt_letters[i] : 0;
}

KeyCode key_choose(ScreenState* s, const KeyCode* list, int tone_on) {
    for (;;) {
        KeyCode k = key_read(s);
        if (s->keys.key_ended) return k;
        if (k & 0xFF) k = static_cast<KeyCode>(upper(k & 0xFF));
        for (const KeyCode* p = list; *p; ++p)
            if (*p == k) return k;
        if (tone_on) tone_error();
    }
}

KeyCode key_wait_for(ScreenState* s, int ch, int tone_on) {
    for (;;) {
        KeyCode k = key_read(s);
        if (s->keys.key_ended || (k & 0xFF) == (ch & 0xFF)) return k;
        if (tone_on) tone_error();
    }
}

int key_choose_char(ScreenState* s, const char* chars, int default_char, int tone_on) {
    char set[256];
    size_t n = 0;
    for (; chars[n] && n < sizeof set - 1; ++n)
        set[n] = static_cast<char>(upper(static_cast<unsigned char>(chars[n])));
    set[n] = 0;
    for (;;) {
        int c = upper(key_read(s) & 0xFF);
        if (s->keys.key_ended) return c;
        // An extended key (character 0) never matches.
        if (c != 0 && std::strchr(set, c)) return c;
        if (default_char != 0 && c == 0x0D) return default_char;
        if (tone_on) tone_error();
    }
}

int key_yes_no(ScreenState* s, int default_char, int tone_on) {
    return key_choose_char(s, "YN", default_char, tone_on);
}
