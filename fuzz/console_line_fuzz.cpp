// pathpart's input line on any typed bytes: console_read_line of at most 76
// characters from the simulated console, trimmed, then split, normalised and
// remade into the same line buffer as pathpart does.  Checked: the line
// terminated within its n + 3 bytes and no byte beyond them written, at most
// n characters kept, the trim leaving no outer blank, the parts terminated
// within their buffers, and the path remade from its parts normalising to
// the path's own normal form (when no component holds a colon).
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/console.h"
#include "platform/sim/sim.h"
#include "toolkit/dos/console_line.h"
#include "toolkit/dos/path_normalize.h"
#include "toolkit/text/text_ops.h"

namespace {

constexpr int line_chars = 76;
constexpr unsigned char canary = 0xA5;

bool terminated(const char* s, size_t n) {
    return std::memchr(s, 0, n) != nullptr;
}

void check_parts(const char* drive, const char* dir, const char* name, const char* ext) {
    if (!terminated(drive, 3) || !terminated(dir, path_size) || !terminated(name, path_size) ||
        !terminated(ext, path_size))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::power_on_every(65536);
    while (pc::console_key_ready()) pc::console_key_no_echo();  // keys left by the last run
    pc::sim::console_output(1).clear();
    pc::sim::console_feed(std::string(reinterpret_cast<const char*>(data), size));
    for (int lines = 0; lines < 32; ++lines) {
        // pathpart's buffer: the line, later the remade path; then a guard.
        unsigned char area[path_size + 4 + 16];
        std::memset(area, canary, sizeof area);
        char* line = reinterpret_cast<char*>(area);
        bool more = pc::console_key_ready();
        console_read_line(line, line_chars);
        if (!terminated(line, line_chars + 3) || std::strlen(line) > line_chars) std::abort();
        for (size_t i = line_chars + 3; i < sizeof area; ++i)
            if (area[i] != canary) std::abort();
        text_trim(line);
        size_t len = std::strlen(line);
        if (len > 0 && (line[0] == ' ' || line[len - 1] == ' ')) std::abort();
        if (!more) break;
        if (!line[0]) continue;

        char drive[path_size], dir[path_size], name[path_size], ext[path_size], norm[path_size];
        std::memset(drive, 0x5A, sizeof drive);
        int r = path_split(line, drive, dir, name, ext);
        if (r < -12 || r > 1) std::abort();
        if (r < 0) continue;
        check_parts(drive, dir, name, ext);
        int st = path_normalize(line, norm);
        std::string normal = st >= 0 ? norm : "";
        r = path_make(line, drive, dir, name);
        if (r < -12) std::abort();
        for (size_t i = path_size + 4; i < sizeof area; ++i)
            if (area[i] != canary) std::abort();
        if (r < 0) continue;
        if (!terminated(line, path_size)) std::abort();
        char again[path_size];
        if (path_normalize(line, again) < 0) std::abort();  // a remade path normalises
        // A directory ending in a colon is joined to the name without a
        // backslash, as a drive is; only other paths come back the same.
        // A normal form that ends in a blank (the line "Z . \" gives
        // "C:\Z . ") loses it when the remade path is trimmed.
        bool later_colon = normal.find(':', 2) != std::string::npos;
        bool blank_end = !normal.empty() && normal.back() == ' ';
        if (st >= 0 && !later_colon && !blank_end && std::strcmp(again, normal.c_str()) != 0)
            std::abort();
    }
    return 0;
}
