// The current drive and each drive's current directory of the simulated
// machine.  A directory may become current once it was added here (the
// simulated file system adds each one it finds before changing to it), so a
// current directory is always one that existed.
#include "platform/sim/drives_fs.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sim/state.h"

namespace pc::sim::disks::fs {

void reset(Sim& s) {
    s.drive_fs = DriveFsState{};
}

int current(Sim& s) {
    return s.drive_fs.current;
}
void select(Sim& s, int drive) {
    s.drive_fs.current = drive;
}
const char* cwd(Sim& s, int drive) {
    return drive >= 0 && drive < 26 ? s.drive_fs.cwds[drive].c_str() : "";
}

// The drive and the directory components a path names, ".." never above
// the root; false for an empty component or a name longer than 8.3.
static bool split(Sim& s, const char* path, int* drive, std::vector<std::string>* parts) {
    *drive = s.drive_fs.current;
    const char* p = path;
    if (p[0] && p[1] == ':') {
        *drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        p += 2;
    }
    if (*drive < 0 || *drive >= 26) return false;
    parts->clear();
    if (*p != '\\' && *p != '/') {
        const std::string& c = s.drive_fs.cwds[*drive];
        size_t b = 0;
        while (b < c.size()) {
            size_t e = c.find('\\', b);
            if (e == std::string::npos) e = c.size();
            parts->push_back(c.substr(b, e - b));
            b = e + 1;
        }
    }
    std::string part;
    for (;; ++p) {
        if (*p == '\\' || *p == '/' || *p == 0) {
            if (part == "..") {
                if (!parts->empty()) parts->pop_back();
            } else if (!part.empty() && part != ".") {
                if (part.size() > 12) return false;
                parts->push_back(part);
            }
            part.clear();
            if (*p == 0) break;
        } else {
            part += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        }
    }
    return true;
}

static std::string join(const std::vector<std::string>& parts) {
    std::string j;
    for (const std::string& p : parts) j += (j.empty() ? "" : "\\") + p;
    return j;
}

int chdir(Sim& s, const char* path) {
    int drive;
    std::vector<std::string> parts;
    if (!split(s, path, &drive, &parts)) return -dos_err_path_not_found;
    std::string rel = join(parts);
    if (rel.size() > 63) return -dos_err_path_not_found;
    std::string full = std::string(1, static_cast<char>('A' + drive)) + ":\\" + rel;
    if (!rel.empty() && !s.drive_fs.dirs.count(full)) return -dos_err_path_not_found;
    s.drive_fs.cwds[drive] = rel;
    return 0;
}

void dir_add(Sim& s, const char* path) {
    int drive;
    std::vector<std::string> parts;
    if (!split(s, path, &drive, &parts)) return;
    std::string full(1, static_cast<char>('A' + drive));
    full += ":";
    for (const std::string& p : parts) s.drive_fs.dirs.insert(full += "\\" + p);
}

}  // namespace pc::sim::disks::fs
