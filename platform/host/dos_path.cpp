// Plain first version: components are taken as they are written.
#include "platform/host/dos_path.h"

#include <cctype>
#include <vector>

#include "platform/host/drive_map.h"

namespace pc::host {

int dos_path_to_host(const char* dos, std::string& host) {
    int drive = drive_current();
    const char* p = dos;
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        p += 2;
    }
    const char* root = drive_root(drive);
    if (!root) return -15;
    std::vector<std::string> parts;
    if (*p != '\\' && *p != '/') {
        std::string cwd = drive_cwd(drive);
        size_t s = 0;
        while (s < cwd.size()) {
            size_t e = cwd.find('/', s);
            if (e == std::string::npos) e = cwd.size();
            if (e > s) parts.push_back(cwd.substr(s, e - s));
            s = e + 1;
        }
    }
    std::string part;
    for (;; ++p) {
        if (*p == '\\' || *p == '/' || *p == 0) {
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
            if (*p == 0) break;
        } else {
            part += *p;
        }
    }
    host = (root[0] == '/' && root[1] == 0) ? "" : root;
    for (const std::string& s : parts) host += "/" + s;
    if (host.empty()) host = "/";
    return 0;
}

}  // namespace pc::host
