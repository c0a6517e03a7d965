#include "toolkit/dos/older/path_normalize.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/dirs.h"
#include "platform/files.h"
#include "toolkit/dos/older/drives.h"

namespace older {

static constexpr size_t out_size = 128;

char* path_absolute(const char* path, char* out) {
    if (!path || !out) return nullptr;
    while (*path == ' ') ++path;
    size_t n = std::strlen(path);
    while (n && path[n - 1] == ' ') --n;
    char in[out_size];
    // Leaves room for the terminator: 127 characters pass, 128 are refused.
    if (n >= sizeof in) return nullptr;
    for (size_t i = 0; i < n; ++i)
        in[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[i])));
    in[n] = 0;
    const char* rest = in;
    int drive;  // from 0
    if (in[0] && in[1] == ':') {
        drive = in[0] - 'A';
        rest = in + 2;
    } else {
        drive = drive_current();
    }
    char dir[80] = "";
    // Also true after a drive without a backslash: "c:foo" with \WORK current on C gives
    // C:\WORK\FOO.
    if (*rest != '\\') {
        if (drive < 0 || drive > 25 || dir_current(drive + 1, dir) != 0) return nullptr;
        size_t d = std::strlen(dir);
        // A root directory already ends in a backslash; a second one would spoil the path.
        if (d == 0 || dir[d - 1] != '\\') std::strcat(dir, "\\");
    }
    int w = std::snprintf(out, out_size, "%c:%s%s", 'A' + drive, dir, rest);
    // snprintf returns the length it needed, so 128 or more means the text was cut. out has been
    // written by then, even though null is returned.
    return w < 0 || static_cast<size_t>(w) >= out_size ? nullptr : out;
}

int path_same(const char* a, const char* b) {
    char x[out_size], y[out_size];
    if (!path_absolute(a, x) || !path_absolute(b, y)) return 0;
    return std::strcmp(x, y) == 0 ? 1 : 0;
}

int file_create_temp(char* dir, int attrs) {
    size_t n = std::strlen(dir);
    int midnight;
    unsigned seed = static_cast<unsigned>(pc::bios_ticks_get(&midnight));
    // Names from the clock, as DOS makes them, tried until one is free.
    for (unsigned k = 0; k < 1000; ++k) {
        std::snprintf(dir + n, 13, "%08X", (seed + k * 2654435761u) & 0xFFFFFFFFu);
        pc::FindData probe{};
        pc::FindData* saved = pc::file_dta_get();
        pc::file_dta_set(&probe);
        int found = pc::file_find_first(dir, 0x3F);
        pc::file_dta_set(saved);
        if (found == 0) continue;
        int h = pc::file_create(dir);
        if (h < 0) {
            dir[n] = 0;
            return 256 - h;
        }
        if (attrs & 0x27) pc::file_set_attr(dir, attrs & 0x27);
        return h;
    }
    dir[n] = 0;
    return 256 + pc::dos_err_access_denied;
}

}  // namespace older
