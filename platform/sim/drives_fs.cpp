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

namespace pc::sim::disks::fs {

static int current_drive = 2;
static std::string cwds[26];
static std::set<std::string> dirs;

void reset() {
    current_drive = 2;
    for (std::string& c : cwds) c.clear();
    dirs.clear();
}

int current() {
    return current_drive;
}
void select(int drive) {
    current_drive = drive;
}
const char* cwd(int drive) {
    return drive >= 0 && drive < 26 ? cwds[drive].c_str() : "";
}

// The drive and the directory components a path names, ".." never above
// the root; false for an empty component or a name longer than 8.3.
static bool split(const char* path, int* drive, std::vector<std::string>* parts) {
    *drive = current_drive;
    const char* p = path;
    if (p[0] && p[1] == ':') {
        *drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        p += 2;
    }
    if (*drive < 0 || *drive >= 26) return false;
    parts->clear();
    if (*p != '\\' && *p != '/') {
        const std::string& c = cwds[*drive];
        size_t s = 0;
        while (s < c.size()) {
            size_t e = c.find('\\', s);
            if (e == std::string::npos) e = c.size();
            parts->push_back(c.substr(s, e - s));
            s = e + 1;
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
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : "\\") + p;
    return s;
}

int chdir(const char* path) {
    int drive;
    std::vector<std::string> parts;
    if (!split(path, &drive, &parts)) return -dos_err_path_not_found;
    std::string rel = join(parts);
    if (rel.size() > 63) return -dos_err_path_not_found;
    if (!rel.empty() && !dirs.count(std::string(1, static_cast<char>('A' + drive)) + ":\\" + rel))
        return -dos_err_path_not_found;
    cwds[drive] = rel;
    return 0;
}

void dir_add(const char* path) {
    int drive;
    std::vector<std::string> parts;
    if (!split(path, &drive, &parts)) return;
    std::string full(1, static_cast<char>('A' + drive));
    full += ":";
    for (const std::string& p : parts) dirs.insert(full += "\\" + p);
}

}  // namespace pc::sim::disks::fs
