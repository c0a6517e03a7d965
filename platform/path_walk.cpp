// DOS paths read once for every machine (path_walk.h).
#include "platform/path_walk.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files.h"

namespace pc {

namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

bool wild(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

std::string without_trail(const char* b, const char* e) {
    while (e > b && (e[-1] == '.' || e[-1] == ' ')) --e;
    return std::string(b, e);
}

// Whether a drive (0 = A) is one of the 26 and holds files.
bool drive_usable(const Machine* m, const PathSlots& s, int drive) {
    // The range test comes first, so drive_check is asked only about numbers that also index
    // DriveDirs::cwd.
    return drive >= 0 && drive < drive_count && s.drive_check(m, drive) == 0;
}

}  // namespace

std::string dos_name_trim(const std::string& name) {
    // Trimming would turn both of these into an empty name.
    if (name == "." || name == "..") return name;
    return without_trail(name.data(), name.data() + name.size());
}

int path_drive(const Machine* m, const PathSlots& s, const char* path) {
    const char* p = path ? path : "";
    // An empty path stops at the first test, before p[1] is read past its end.
    if (!p[0] || p[1] != ':') return s.dirs(m).current;
    unsigned char c = static_cast<unsigned char>(p[0]);
    return std::isalpha(c) ? std::toupper(c) - 'A' : -dos_err_invalid_drive;
}

// On failure *drive and *typed_from are left unset, though names may already hold part of the
// path.
int path_names(const Machine* m, const PathSlots& s, const char* path, int* drive,
               DirParts* names, size_t* typed_from) {
    const char* p = path ? path : "";
    int d = path_drive(m, s, p);
    if (d < 0) return d;
    if (p[0] && p[1] == ':') p += 2;
    int r = s.drive_check(m, d);
    if (r != 0) return r;
    names->clear();
    // With the drive prefix skipped, "C:" and "C:X" both start from that drive's own current
    // directory, whichever drive is current.
    if (!separator(*p)) *names = s.dirs(m).cwd[d];
    // known counts the leading names that came from the current directory and so need no look-up.
    // With DOS\UTIL current, "..\X" lowers it from 2 to 1, which leaves X at index 1 to be looked
    // up; at 2, X would pass as already found.
    size_t known = names->size();  // ".." takes names of the current directory too
    // The names as typed; the last one that is not empty is the name, every
    // one before it a directory's.
    std::vector<std::pair<const char*, const char*>> parts;  // each name's first and past-last
    for (const char* q = p;;) {
        while (separator(*q)) ++q;
        if (!*q) break;
        const char* b = q;
        while (*q && !separator(*q)) ++q;
        parts.emplace_back(b, q);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        auto [b, e] = parts[i];
        std::string raw(b, e);
        if (raw == ".") continue;
        if (raw == "..") {
            if (!names->empty()) names->pop_back();
            if (names->size() < known) known = names->size();
            continue;
        }
        std::string name = without_trail(b, e);
        // A name of dots and blanks alone, such as "...", trims to nothing and fails even in last
        // place. Wildcards fail only before the last name.
        if (name.empty() || (i + 1 < parts.size() && wild(name))) return -dos_err_path_not_found;
        names->push_back(name);
    }
    *drive = d;
    *typed_from = known;
    return 0;
}

// The result is built in w, so *out changes only on success.
int path_walk(const Machine* m, const PathSlots& s, const char* path, PathWalk* out) {
    PathWalk w;
    DirParts names;
    size_t typed_from;
    int r = path_names(m, s, path, &w.drive, &names, &typed_from);
    if (r != 0) return r;
    w.found.assign(names.begin(), names.begin() + static_cast<long>(typed_from));
    for (size_t i = typed_from; i < names.size(); ++i) {
        std::string key;
        r = s.lookup(m, w.drive, w.found, names[i], &key);
        if (r == 0) {
            // The next name is looked up inside this one, under the machine's spelling instead of
            // the typed one.
            w.found.push_back(key);
        } else if (i + 1 == names.size() && r != -dos_err_path_not_found) {
            w.missing = names[i];  // a name to be made keeps its spelling
            w.ambiguous = r == -dos_err_access_denied;
        } else {
            return -dos_err_path_not_found;
        }
    }
    *out = std::move(w);
    return 0;
}

int drive_dirs_select(const Machine* m, const PathSlots& s, int drive) {
    if (!drive_usable(m, s, drive)) return -dos_err_invalid_drive;
    s.dirs(m).current = drive;
    return 0;
}

// The drive in the path gets the new directory, but the current drive stays. Nothing is stored
// until dos_text has accepted the directory and its text fits 63 characters, which with the ending
// null fill getcwd's 64 bytes.
int drive_dirs_chdir(const Machine* m, const PathSlots& s, const char* path) {
    PathWalk w;
    int r = path_walk(m, s, path, &w);
    if (r != 0) return r;
    std::string dos;
    // The directory's own name is a directory's: no wildcard either.
    if (!w.missing.empty() || (!w.found.empty() && wild(w.found.back())) ||
        s.dos_text(m, w.drive, w.found, &dos) != 0 || dos.size() > 63)
        return -dos_err_path_not_found;
    s.dirs(m).cwd[w.drive] = std::move(w.found);
    return 0;
}

int drive_dirs_getcwd(const Machine* m, const PathSlots& s, int drive1, char* out) {
    int drive = drive1 == 0 ? s.dirs(m).current : drive1 - 1;
    if (!drive_usable(m, s, drive)) return -dos_err_invalid_drive;
    // A reference, so names popped below stay gone from the drive's current directory.
    DirParts& cwd = s.dirs(m).cwd[drive];
    std::string dos;
    while (s.dos_text(m, drive, cwd, &dos) != 0) {
        // Even the root was refused, so no ancestor is left to try.
        if (cwd.empty()) return -dos_err_invalid_drive;
        cwd.pop_back();
    }
    if (dos.size() > 63) return -dos_err_path_not_found;  // deeper than DOS can say
    std::snprintf(out, 64, "%s", dos.c_str());
    return 0;
}

}  // namespace pc
