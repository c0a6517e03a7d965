// The stored demonstration: the list of its actions turned, at compile
// time, into the key codes a US keyboard gives (scan code high, character
// low), as the keystroke area of the settings block holds them.
#pragma once

#include <array>
#include <cstdint>

namespace quenvar {

inline constexpr int script_slots = 400;
inline constexpr int demo_script_length = 217;

// The key code of a character typed on a US keyboard; 0 for one not used.
constexpr uint16_t key_of_char(char c) {
    constexpr const char* rows[] = {"1234567890-=", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr int first_scan[] = {0x02, 0x10, 0x1E, 0x2C};
    auto code = [](int scan, char ch) {
        return static_cast<uint16_t>(scan << 8 | static_cast<unsigned char>(ch));
    };
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c || shifted[r][i] == c) return code(first_scan[r] + i, c);
    switch (c) {
        case ' ':
            return code(0x39, c);
        case '.':
            return code(0x34, c);
        case '/':
            return code(0x35, c);
        case '\r':
            return code(0x1C, c);
        default:
            return 0;
    }
}

inline constexpr uint16_t script_enter = 0x1C0D;
inline constexpr uint16_t script_escape = 0x011B;
inline constexpr uint16_t script_up = 0x4800;
inline constexpr uint16_t script_down = 0x5000;
inline constexpr uint16_t script_f1 = 0x3B00;

// Collects keys into the 400 slots.
struct ScriptBuilder {
    std::array<uint16_t, script_slots> keys{};
    int n = 0;
    constexpr void key(uint16_t k, int times = 1) {
        for (int i = 0; i < times; ++i) keys[n++] = k;
    }
    // Characters typed, then Enter.
    constexpr void line(const char* s) {
        for (; *s; ++s) key(key_of_char(*s));
        key(script_enter);
    }
};

// The demonstration's actions, in order.
constexpr ScriptBuilder demo_script() {
    ScriptBuilder s;
    // The first menu: the bar travels from About Today round to Correlation
    // number; this choice only brings up the welcome window.
    s.key(script_down, 6);
    s.key(script_enter);
    // About Today and its closing prompt.
    s.key(script_down, 3);
    s.key(script_enter);
    s.key(script_enter);
    // Date sequence: from 0.0.0.0.0, three more rows, stop; from 1/1/1000 j.
    s.key(script_down);
    s.key(script_enter);
    s.line("0.0.0.0.0");
    s.key(key_of_char(' '));
    s.key(script_enter);
    s.line("1/1/1000 j");
    s.key(script_enter);
    s.line("");
    // Long count.
    s.key(key_of_char('L'));
    s.key(script_enter);
    s.line("9.9.16.0.0");
    s.line("10.8.12.5.7 + 18980");
    s.line("");
    // Western date.
    s.key(key_of_char('W'));
    s.key(script_enter);
    s.line("12/27/1051 g");
    s.line("12/21/2012 g");
    s.line("");
    // Tzolkin/haab and a range of years.
    s.key(key_of_char('T'));
    s.key(script_enter);
    s.line("4 AHAU 3 KANKIN");
    s.line("1000");
    s.line("1500");
    s.line("");
    // Pictun arithmetic.
    s.key(key_of_char('p'));
    s.key(script_enter);
    s.line("1.11.19.0.0.0.0.0 - 18.0.8.0.16");
    s.line("13.0.0.0.0");
    s.line("");
    // The reference screens.
    s.key(script_f1);
    // Correlation number: Smiley, then back to Thompson.
    s.key(script_up, 8);
    s.key(script_enter);
    s.line("smiley");
    s.key(script_enter);
    s.line("thompson");
    // Year bearers: from Ik, Manik, Eb, Caban round to Kan, Muluc, Ix, Cauac.
    s.key(key_of_char('y'));
    s.key(script_enter);
    s.key(script_up, 5);
    s.key(script_enter);
    // Month base 1: the Mayapan system.
    s.key(script_down);
    s.key(script_enter);
    s.line("1");
    // The exit sequence.
    s.key(script_escape);
    return s;
}

static_assert(demo_script().n == demo_script_length);
static_assert(demo_script().keys[demo_script_length - 1] == script_escape);

}  // namespace quenvar
