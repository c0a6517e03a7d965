// What xterm sends for the keys of a PC keyboard, for tests that type at
// a terminal.  Keys are written as text with named keys in braces:
// "ab{Left}c{F3}".
#pragma once

#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

struct XtermKey {
    const char* name;
    const char* normal;       // normal cursor mode
    const char* application;  // application cursor mode (DECCKM set)
};

inline constexpr XtermKey xterm_keys[] = {
    {"Left", "\x1b[D", "\x1bOD"},       {"Right", "\x1b[C", "\x1bOC"},
    {"Up", "\x1b[A", "\x1bOA"},         {"Home", "\x1b[H", "\x1bOH"},
    {"F1", "\x1bOP", "\x1bOP"},         {"F2", "\x1bOQ", "\x1bOQ"},
    {"F3", "\x1bOR", "\x1bOR"},         {"F3vt", "\x1b[13~", "\x1b[13~"},
    {"Ins", "\x1b[2~", "\x1b[2~"},      {"Del", "\x1b[3~", "\x1b[3~"},
    {"PgDn", "\x1b[6~", "\x1b[6~"},     {"CtrlLeft", "\x1b[1;5D", "\x1b[1;5D"},
    {"AltX", "\x1bx", "\x1bx"},         {"Bs", "\x7f", "\x7f"},
    {"CtrlH", "\b", "\b"},              {"Esc", "\x1b", "\x1b"},
    {"Tab", "\t", "\t"},                {"CtrlA", "\x01", "\x01"},
};

// The name inside braces at keys[at] ('{'), and at moved to its '}'.
inline std::string key_name_at(const std::string& keys, size_t& at) {
    size_t end = keys.find('}', at);
    std::string name = keys.substr(at + 1, end - at - 1);
    at = end;
    return name;
}

// The bytes of each key in turn, as xterm sends them; a name it does not
// know comes back in braces.
inline std::vector<std::string> xterm_bytes(const std::string& keys, bool application) {
    std::vector<std::string> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            out.emplace_back(1, keys[i]);
            continue;
        }
        std::string name = key_name_at(keys, i);
        std::string bytes = "{" + name + "}";
        for (const XtermKey& k : xterm_keys)
            if (name == k.name) bytes = application ? k.application : k.normal;
        out.push_back(bytes);
    }
    return out;
}

inline std::string xterm_text(const std::string& keys, bool application) {
    std::string s;
    for (const std::string& k : xterm_bytes(keys, application)) s += k;
    return s;
}

}  // namespace testsupport
