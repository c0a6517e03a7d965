// Keyboard of the simulated machine: a queue of key codes that tests fill.
// Each wait for a key moves the virtual clock on.  In passthrough mode keys
// fall back to the real standard input once the queue is used up.
#include "platform/keyboard.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

void keyboard_feed(int code) {
    first().keyboard.queue.push_back(code & 0xFFFF);
}
int keyboard_pending() {
    return static_cast<int>(first().keyboard.queue.size());
}
int keyboard_waits() {
    return first().keyboard.waits;
}
void keyboard_set_shift(int state) {
    first().keyboard.shift = state & 0xFF;
}

// The key of a <Name>, or -1.
static int named_key(const char* name, size_t len) {
    struct Named {
        const char* name;
        int code;
    };
    static const Named names[] = {
        {"Enter", 0x1C0D}, {"Esc", 0x011B},  {"BS", 0x0E08},    {"Tab", 0x0F09},  {"Up", 0x4800},
        {"Down", 0x5000},  {"Left", 0x4B00}, {"Right", 0x4D00}, {"Home", 0x4700}, {"End", 0x4F00},
        {"PgUp", 0x4900},  {"PgDn", 0x5100}, {"Ins", 0x5200},   {"Del", 0x5300},
    };
    for (const Named& k : names)
        if (std::strlen(k.name) == len && std::strncmp(k.name, name, len) == 0) return k.code;
    if (len >= 2 && len <= 3 && name[0] == 'F') {
        int n = 0;
        for (size_t i = 1; i < len; ++i) {
            if (name[i] < '0' || name[i] > '9') return -1;
            n = n * 10 + (name[i] - '0');
        }
        // F1 gives 0x3B00 and F10 gives 0x4400; F0 and F11 are no keys.
        return (n >= 1 && n <= 10) ? (0x3A + n) << 8 : -1;
    }
    if (len == 5 && std::strncmp(name, "Alt-", 4) == 0) {
        int code = key_code_for_alt(name[4]);
        // The lookup answers 0 for no key, but here 0 is a possible code, from <0000>, so failure
        // becomes -1.
        return code ? code : -1;
    }
    if (len == 4) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) {
            char c = name[i];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                             : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }
    return -1;
}

static int feed_keys(KeyboardState& kb, const char* text) {
    std::deque<int> keys;
    for (const char* p = text; *p; ++p) {
        if (*p == '<') {
            const char* close = std::strchr(p + 1, '>');
            int code = close ? named_key(p + 1, static_cast<size_t>(close - p - 1)) : -1;
            if (code >= 0) {
                keys.push_back(code);
                p = close;
                continue;
            }
        }
        int code = key_code_for_char(static_cast<unsigned char>(*p));
        if (code == 0) return -1;
        keys.push_back(code);
    }
    for (int k : keys) kb.queue.push_back(k);
    return 0;
}

int keyboard_feed_keys(const char* text) {
    return feed_keys(first().keyboard, text);
}

// The screen as the program shows it when it waits: the text, a blank
// line, the attributes and the cursor ("cursor ROW COL START END"), then a
// line "--".  Appended at each wait, for tests that follow a run key by key.
static void screen_note(const Machine* m) {
    const std::string& path = sim_of(m).keyboard.screens_path;
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return;
    VideoBios& v = sim_of(m).video.bios;
    int row, col, start, end;
    video_bios_get_cursor(v, v.page, &row, &col, &start, &end);
    std::string s = screen_text(m, -1) + "\n" + screen_attrs(m, -1);
    std::fprintf(f, "%scursor %d %d %d %d\n--\n", s.c_str(), row, col, start, end);
    std::fclose(f);
}

static int kb_read(const Machine* m) {
    screen_note(m);
    Sim& s = sim_of(m);
    KeyboardState& kb = s.keyboard;
    ++kb.waits;
    s.clock.now_ms += kb.wait_ms;
    if (!kb.queue.empty()) {
        int k = kb.queue.front();
        kb.queue.pop_front();
        return k;
    }
    if (s.passthrough) {
        unsigned char c;
        while (::read(0, &c, 1) == 1) {
            int code = key_code_for_char(c == '\n' ? '\r' : c);
            if (code) return code;
        }
    }
    return -1;
}

// With keyboard.at_waits a key is typed only when the program waits for
// one, as a viewer who answers each prompt: nothing is ever typed ahead.
static int kb_peek(const Machine* m) {
    const KeyboardState& kb = sim_of(m).keyboard;
    return kb.queue.empty() || kb.at_waits ? -1 : kb.queue.front();
}
static int kb_shift_state(const Machine* m) {
    return sim_of(m).keyboard.shift;
}

static void kb_reset(Sim& s) {
    s.keyboard = KeyboardState{};
}

static int kb_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    KeyboardState& kb = s.keyboard;
    if (std::strcmp(key, "keys") == 0) {
        if (feed_keys(kb, unescape(value).c_str()) != 0) {
            std::snprintf(why, static_cast<size_t>(n), "keyboard.keys: a character no key types");
            return -1;
        }
        return 1;
    }
    if (std::strcmp(key, "at_waits") == 0) {
        if (std::strcmp(value, "0") != 0 && std::strcmp(value, "1") != 0) {
            std::snprintf(why, static_cast<size_t>(n), "keyboard.at_waits wants 0 or 1");
            return -1;
        }
        kb.at_waits = value[0] == '1';
        return 1;
    }
    if (std::strcmp(key, "screens") == 0) {
        kb.screens_path = value;
        return 1;
    }
    if (std::strcmp(key, "wait_ms") == 0) {
        int ms = -1;
        if (std::sscanf(value, "%d", &ms) != 1 || ms < 0) {
            std::snprintf(why, static_cast<size_t>(n), "keyboard.wait_ms wants a count >= 0");
            return -1;
        }
        kb.wait_ms = ms;
        return 1;
    }
    return 0;
}

// A const object is private to its file by default; extern lets machine.cpp take the addresses of
// both.
extern const KeyboardOps keyboard_ops = {kb_read, kb_peek, kb_shift_state};
extern const SimArea keyboard_area = {"keyboard", kb_reset, kb_configure};

}  // namespace pc::sim
