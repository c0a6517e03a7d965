/*
 * Keeps one table of drive letters, each with a host directory as its root and a current directory
 * below it, plus the number of the selected drive. The first call that needs the table fills it
 * from the setting and the process's working directory. Lookups go through one function that
 * answers null for an unmapped or out-of-range letter, and the public functions turn that into
 * their own failure value. A reload starts afresh, so directories and a drive selected since the
 * last load are lost.
 */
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
    std::string cwd;   // relative to root
};

static DriveState drives[drive_letters];
static int current = 2;
static bool loaded = false;

static std::string strip_slash(std::string p) {
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

static void load() {
    loaded = true;
    for (DriveState& d : drives) d = DriveState{};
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
            // The entry is cleared before the new mapping is read, so the last item for a letter
            // wins: "D=/a,D=" leaves D unmapped.
            DriveState& d = drives[std::toupper(static_cast<unsigned char>(item[0])) - 'A'];
            d = DriveState{};
            // "X=" or a relative path: the letter is no drive
            if (item.size() == 2 || item[2] != '/') continue;
            d.mapped = true;
            d.root = strip_slash(item.substr(2));
        }
    }
    current = 2;
    char wd[PATH_MAX];
    if (drives[2].mapped && ::getcwd(wd, sizeof wd)) {
        std::string w = wd;
        const std::string& root = drives[2].root;
        // The prefix alone is not enough: with root "/srv/data", the directory "/srv/database"
        // must not match, hence the test for a slash after it. A match at "/srv/data/x" gives "x".
        if (w.compare(0, root.size(), root) == 0 &&
            (w.size() == root.size() || w[root.size()] == '/'))
            drives[2].cwd = w.size() > root.size() + 1 ? w.substr(root.size() + 1) : "";
    }
}

static DriveState* get(int drive) {
    if (!loaded) load();
    if (drive < 0 || drive >= drive_letters || !drives[drive].mapped) return nullptr;
    return &drives[drive];
}

// The pointer leads into the table, so a reload may invalidate it; copy the string to keep it.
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

int drive_current() {
    if (!loaded) load();
    return current;
}

int drive_select(int drive) {
    if (!get(drive)) return -dos_err_invalid_drive;
    current = drive;
    return 0;
}

const char* drive_cwd(int drive) {
    DriveState* d = get(drive);
    return d ? d->cwd.c_str() : nullptr;
}

void drive_set_cwd(int drive, const std::string& rel) {
    if (DriveState* d = get(drive)) d->cwd = rel;
}

void drive_map_reload() {
    load();
}

}  // namespace pc::host
