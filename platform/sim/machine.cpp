// The simulated machine's assembly, reset and machine description.
#include <cstdio>
#include <cstring>

#include "platform/machine.h"
#include "platform/sim/areas.h"
#include "platform/sim/sim.h"

namespace pc::sim {

static bool passthrough_on = false;

static const SimArea* const areas[] = {
    &clock_area, &console_area, &video_area, &keyboard_area, &ports_area, &process_area,
    &printer_area, &files_area, &dirs_area, &drives_area, &bios_disk_area, &spool_area,
};

void reset() {
    for (const SimArea* a : areas)
        if (a->reset) a->reset();
}

void set_passthrough(bool on) { passthrough_on = on; }
bool passthrough() { return passthrough_on; }

int configure(const char* key, const char* value, char* why, int n) {
    const char* dot = std::strchr(key, '.');
    size_t len = dot ? static_cast<size_t>(dot - key) : 0;
    for (const SimArea* a : areas) {
        if (!a->configure || std::strlen(a->name) != len || std::strncmp(a->name, key, len) != 0)
            continue;
        int r = a->configure(dot + 1, value, why, n);
        if (r > 0) return 0;
        if (r < 0) return -1;
        break;
    }
    std::snprintf(why, static_cast<size_t>(n), "unknown key \"%s\"", key);
    return -1;
}

static char* trim(char* s) {
    while (*s == ' ' || *s == '\t') ++s;
    char* e = s + std::strlen(s);
    while (e > s && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) *--e = 0;
    return s;
}

int load(const char* path, char* why, int n) {
    FILE* f = std::fopen(path, "r");
    if (!f) {
        std::snprintf(why, static_cast<size_t>(n), "cannot open machine description %s", path);
        return -1;
    }
    char line[4096];
    int lineno = 0;
    int rc = 0;
    while (rc == 0 && std::fgets(line, sizeof line, f)) {
        ++lineno;
        char* s = trim(line);
        if (!*s || *s == '#') continue;
        char* eq = std::strchr(s, '=');
        if (!eq) {
            std::snprintf(why, static_cast<size_t>(n), "%s:%d: expected key = value", path, lineno);
            rc = -1;
            break;
        }
        *eq = 0;
        char* key = trim(s);
        char* value = trim(eq + 1);
        char inner[512];
        if (configure(key, value, inner, sizeof inner) != 0) {
            std::snprintf(why, static_cast<size_t>(n), "%s:%d: %s", path, lineno, inner);
            rc = -1;
        }
    }
    std::fclose(f);
    return rc;
}

std::string unescape(const char* v) {
    std::string out;
    for (; *v; ++v) {
        if (*v != '\\' || !v[1]) {
            out += *v;
            continue;
        }
        ++v;
        switch (*v) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'e': out += '\x1b'; break;
            case 'x': {
                int val = 0, k = 0;
                while (k < 2 && std::strchr("0123456789abcdefABCDEF", v[1]) && v[1]) {
                    char c = *++v;
                    val = val * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
                    ++k;
                }
                out += static_cast<char>(val);
                break;
            }
            default: out += *v;
        }
    }
    return out;
}

}  // namespace pc::sim

namespace pc {

const Machine* sim_machine() {
    static const Machine m = {
        "sim",
        &sim::console_ops,
        &sim::clock_ops,
        &sim::video_ops,
        &sim::keyboard_ops,
        &sim::ports_ops,
        &sim::process_ops,
        &sim::printer_ops,
        &sim::files_ops,
        &sim::dirs_ops,
        &sim::drives_ops,
        &sim::bios_disk_ops,
        &sim::spool_ops,
    };
    static bool powered = (sim::reset(), true);  // power-on state before first use
    (void)powered;
    return &m;
}

}  // namespace pc
