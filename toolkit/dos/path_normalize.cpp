// The normaliser: any typed path to its canonical absolute form.
#include "toolkit/dos/path_normalize.h"

#include <cstring>

#include "toolkit/dos/drives.h"
#include "toolkit/dos/path_status.h"

static void trim_blanks(char* s) {
    size_t n = std::strlen(s);
    while (n && s[n - 1] == ' ') s[--n] = 0;
    // Counted after the trailing blanks are gone; the move takes n - lead characters and the
    // terminator.
    size_t lead = std::strspn(s, " ");
    if (lead) std::memmove(s, s + lead, n - lead + 1);
}

// Refuses "\\", a wildcard whose first occurrence stands before a backslash,
// and a first colon anywhere but in the second position.
static bool shape_ok(const char* s) {
    if (std::strstr(s, "\\\\")) return false;
    for (const char* w = "*?"; *w; ++w)
        if (const char* p = std::strchr(s, *w))
            if (std::strchr(p, '\\')) return false;
    const char* colon = std::strchr(s, ':');
    return !colon || colon == s + 1;
}

// Checks a component against the 8.3 rules: 0 or an error code.
static int component_check(const char* c, size_t n) {
    // The caller handles ".." before this, so a single "." is refused here too.
    if (c[0] == '.') return path_err_dot;
    const char* dot = static_cast<const char*>(std::memchr(c, '.', n));
    for (size_t i = 0; i + 1 < n; ++i)
        if (c[i] == '.' && c[i + 1] == '.') return path_err_invalid;
    if (dot) {
        // The length includes the dot: ".TXT" is 4 and passes, ".HTML" is 5 and does not.
        if (c + n - dot > 4) return path_err_ext_long;
        if (dot - c > 8) return path_err_base_long;
    } else if (n > 8) {
        return path_err_base_long;
    }
    return 0;
}

int path_form(char* path, char* out) {
    if (!path) return path_err_empty;
    if (!out) return path_err_no_output;
    if (std::strlen(path) > 79) return path_err_too_long;
    if (path == out) return path_err_same_buffer;
    trim_blanks(path);
    if (!*path) return path_err_empty;
    for (char* p = path; *p; ++p)
        if (*p == '/') *p = '\\';
    if (!shape_ok(path)) return path_err_invalid;

    char scratch[path_size + 16];  // the path as it is built
    const char* in = path;
    char letter;
    if (path[1] == ':') {
        letter = path[0];
        in = path + 2;
    } else {
        letter = drive_current();
    }
    size_t len;
    if (*in == '\\') {
        scratch[0] = letter;
        scratch[1] = ':';
        scratch[2] = '\\';
        len = 3;
        ++in;
    } else {
        char cwd[128];
        int r = dir_current(letter, cwd);
        if (r == dir_err_too_deep) return path_err_result_long;
        if (r < 0) return r;
        len = std::strlen(cwd);
        if (len > 78) return path_err_result_long;
        std::memcpy(scratch, cwd, len);
        if (len > 3) scratch[len++] = '\\';
    }
    scratch[len] = 0;

    for (;;) {
        char comp[13];
        size_t n = 0;
        while (*in && *in != '\\') {
            if (n == 12) return path_err_name_long;
            comp[n++] = *in++;
        }
        comp[n] = 0;
        if (n == 0) break;
        if (n == 2 && comp[0] == '.' && comp[1] == '.') {
            if (len == 3) return path_err_invalid;
            len -= 1;  // past the final backslash, back to the one before
            while (scratch[len - 1] != '\\') --len;
            scratch[len] = 0;
        } else {
            int r = component_check(comp, n);
            if (r) return r;
            if (n + len > 78) return path_err_result_long;
            std::memcpy(scratch + len, comp, n);
            len += n;
            scratch[len++] = '\\';
            scratch[len] = 0;
        }
        if (*in == '\\') ++in;
    }
    if (len > 3) scratch[--len] = 0;
    if (len >= 80) return path_err_result_long;
    std::memcpy(out, scratch, len + 1);
    if (!drive_valid(out[0])) return path_err_drive;
    return 0;
}

int path_normalize(char* path, char* out) {
    int r = path_form(path, out);
    return r < 0 ? r : path_status(out);
}
