#include "platform/host/drive_map.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstring>

#include "platform/files.h"
#include "platform/settings.h"

namespace pc::host {

struct DriveState {
    bool mapped = false;
    std::string root;  // host directory, no trailing slash ("" for "/")
};

// The letters and the current directories, read from the setting at first use.
struct DriveMap {
    DriveState drives[drive_letters];
    DriveDirs dirs;
    bool loaded = false;
};
static DriveMap host_drives;

static DirParts parts_of(const std::string& rel) {
    DirParts parts;
    size_t s = 0;
    while (s < rel.size()) {
        size_t e = rel.find('/', s);
        if (e == std::string::npos) e = rel.size();
        if (e > s) parts.push_back(rel.substr(s, e - s));
        s = e + 1;
    }
    return parts;
}

static std::string strip_slash(std::string p) {
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

static void load() {
    DriveState* drives = host_drives.drives;
    host_drives = DriveMap{};
    host_drives.loaded = true;
    drives[2].mapped = true;  // C: is the host's root by default
    if (const char* map = setting("DRIVES")) {
        const char* p = map;
        while (*p) {
            const char* end = std::strchr(p, ',');
            std::string item(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
            p = end ? end + 1 : p + item.size();
            if (item.size() < 2 || !std::isalpha(static_cast<unsigned char>(item[0])) ||
                (item[1] != '=' && item[1] != ':'))
                continue;
            DriveState& d = drives[std::toupper(static_cast<unsigned char>(item[0])) - 'A'];
            d = DriveState{};
            // "X=" or a relative path: the letter is no drive
            if (item.size() == 2 || item[2] != '/') continue;
            d.mapped = true;
            d.root = strip_slash(item.substr(2));
        }
    }
    char wd[PATH_MAX];
    if (drives[2].mapped && ::getcwd(wd, sizeof wd)) {
        std::string w = wd;
        const std::string& root = drives[2].root;
        if (w.compare(0, root.size(), root) == 0 &&
            (w.size() == root.size() || w[root.size()] == '/'))
            host_drives.dirs.cwd[2] = parts_of(w.substr(root.size()));
    }
}

static DriveState* get(int drive) {
    if (!host_drives.loaded) load();
    DriveState* drives = host_drives.drives;
    if (drive < 0 || drive >= drive_letters || !drives[drive].mapped) return nullptr;
    return &drives[drive];
}

const char* drive_root(int drive) {
    DriveState* d = get(drive);
    return d ? (d->root.empty() ? "/" : d->root.c_str()) : nullptr;
}

bool drive_usable(int drive) {
    DriveState* d = get(drive);
    if (!d) return false;
    struct stat st;
    return ::stat(d->root.empty() ? "/" : d->root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DriveDirs& drive_dirs() {
    if (!host_drives.loaded) load();
    return host_drives.dirs;
}

int drive_current() {
    return drive_dirs().current;
}

int drive_select(int drive) {
    if (!get(drive)) return -dos_err_invalid_drive;
    host_drives.dirs.current = drive;
    return 0;
}

void drive_set_cwd(int drive, const std::string& rel) {
    if (get(drive)) host_drives.dirs.cwd[drive] = parts_of(rel);
}

void drive_map_reload() {
    load();
}

}  // namespace pc::host
