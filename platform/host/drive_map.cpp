/*
 * Maps drive letters to host directories and keeps, in one DriveMap per machine, the current
 * drive, the current directories and the answers about removable devices. The first call that
 * needs the map loads it from the DRIVES setting and the process's working directory; later calls
 * use what is stored. Roots are kept without a trailing slash, so the host's root is an empty
 * string that drive_root turns back into "/". A reload discards all of this state and builds it
 * again.
 */
#include "platform/host/drive_map.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstring>

#include "platform/files.h"
#include "platform/host/drives_view.h"
#include "platform/host/host_machine.h"
#include "platform/host/host_state.h"
#include "platform/settings.h"

namespace pc::host {

static DriveMap& map_of(const Machine* m) {
    return host_of(m ? m : host_machine()).drives;
}

// Empty pieces are dropped, so "/a//b/" gives {a, b}.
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

static void load(DriveMap& map) {
    DriveLetter* drives = map.letters;
    map = DriveMap{};
    map.loaded = true;
    drives[2].mapped = true;  // C: is the host's root by default
    if (const char* setting_text = setting("DRIVES")) {
        const char* p = setting_text;
        while (*p) {
            const char* end = std::strchr(p, ',');
            std::string item(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
            // Moves past the item before it is checked, so that a malformed one can be skipped
            // without looping on it.
            p = end ? end + 1 : p + item.size();
            if (item.size() < 2 || !std::isalpha(static_cast<unsigned char>(item[0])) ||
                (item[1] != '=' && item[1] != ':'))
                continue;
            DriveLetter& d = drives[std::toupper(static_cast<unsigned char>(item[0])) - 'A'];
            // Clearing first lets a later item for the same letter replace an earlier one, and
            // "C=" remove the default C:.
            d = DriveLetter{};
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
        // The match must end at a slash: with root "/home/me", "/home/me/src" gives {src}, but
        // "/home/meg" leaves C: at its root.
        if (w.compare(0, root.size(), root) == 0 &&
            (w.size() == root.size() || w[root.size()] == '/'))
            map.dirs.cwd[2] = parts_of(w.substr(root.size()));
    }
}

static DriveLetter* get(const Machine* m, int drive) {
    DriveMap& map = map_of(m);
    if (!map.loaded) load(map);
    DriveLetter* drives = map.letters;
    if (drive < 0 || drive >= drive_letters || !drives[drive].mapped) return nullptr;
    return &drives[drive];
}

// The text belongs to the map, so a pointer kept across a reload is no longer valid.
const char* drive_root(int drive, const Machine* m) {
    DriveLetter* d = get(m, drive);
    return d ? (d->root.empty() ? "/" : d->root.c_str()) : nullptr;
}

bool drive_usable(int drive, const Machine* m) {
    DriveLetter* d = get(m, drive);
    if (!d) return false;
    struct stat st;
    // Checked on each call, since a mapped directory can vanish later.
    return ::stat(d->root.empty() ? "/" : d->root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DriveDirs& drive_dirs(const Machine* m) {
    DriveMap& map = map_of(m);
    if (!map.loaded) load(map);
    return map.dirs;
}

int drive_current(const Machine* m) {
    return drive_dirs(m).current;
}

int drive_select(int drive, const Machine* m) {
    if (!get(m, drive)) return -dos_err_invalid_drive;
    drive_dirs(m).current = drive;
    return 0;
}

void drive_set_cwd(int drive, const std::string& rel, const Machine* m) {
    if (get(m, drive)) drive_dirs(m).cwd[drive] = parts_of(rel);
}

bool drive_device_removable(int dev_major, int dev_minor, const Machine* m) {
    DriveMap& map = map_of(m);
    if (!map.loaded) load(map);
    for (const DeviceRemovable& d : map.devices)
        if (d.dev_major == dev_major && d.dev_minor == dev_minor) return d.removable;
    // Asked once per device number; the answer, false included, holds until the map is reloaded.
    bool removable = device_removable(dev_major, dev_minor);
    map.devices.push_back(DeviceRemovable{dev_major, dev_minor, removable});
    return removable;
}

void drive_map_reload(const Machine* m) {
    load(map_of(m));
}

}  // namespace pc::host
