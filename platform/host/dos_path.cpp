// DOS paths to host paths, each name looked up in its directory (short_names.h).
#include "platform/host/dos_path.h"

#include <sys/stat.h>

#include <cctype>
#include <vector>

#include "platform/files.h"
#include "platform/host/drive_map.h"
#include "platform/host/short_names.h"

namespace pc::host {

static std::string join(const std::string& root, const std::vector<std::string>& parts) {
    std::string host = root == "/" ? "" : root;
    for (const std::string& s : parts) host += "/" + s;
    return host.empty() ? "/" : host;
}

static bool is_dir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int dos_path_resolve(const char* dos, HostPath* out) {
    int drive = drive_current();
    const char* p = dos ? dos : "";
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        p += 2;
    }
    const char* root_c = drive_root(drive);
    if (!root_c) return -dos_err_invalid_drive;
    const std::string root = root_c;
    bool absolute = *p == '\\' || *p == '/';
    // The current directory is kept in host names already: it needs no
    // lookup, so it is reached even when a directory above it cannot be listed.
    std::vector<std::string> parts;
    std::string cwd = absolute ? "" : drive_cwd(drive);
    size_t s = 0;
    while (s < cwd.size()) {
        size_t e = cwd.find('/', s);
        if (e == std::string::npos) e = cwd.size();
        if (e > s) parts.push_back(cwd.substr(s, e - s));
        s = e + 1;
    }
    std::vector<std::string> typed;
    std::string part;
    for (;; ++p) {
        if (*p == '\\' || *p == '/' || *p == 0) {
            if (!part.empty()) typed.push_back(part);
            part.clear();
            if (*p == 0) break;
        } else {
            part += *p;
        }
    }
    bool last_found = true, last_ambiguous = false;
    for (size_t i = 0; i < typed.size(); ++i) {
        const std::string& t = typed[i];
        if (t == ".") continue;
        if (t == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        std::string host;
        int found = short_lookup(join(root, parts), t, &host);
        if (found == 0) {
            parts.push_back(host);
        } else if (i + 1 == typed.size() && is_dir(join(root, parts))) {
            parts.push_back(t);  // a name to be created keeps its spelling
            last_found = false;
            last_ambiguous = found == -dos_err_access_denied;
        } else {
            return -dos_err_path_not_found;
        }
    }
    out->drive = drive;
    out->host = join(root, parts);
    out->at_root = parts.empty();
    out->last_found = last_found;
    out->last_ambiguous = last_ambiguous;
    return 0;
}

int dos_path_for_create(const char* dos, std::string& host) {
    HostPath hp;
    int r = dos_path_resolve(dos, &hp);
    if (r != 0) return r;
    if (hp.last_ambiguous) return -dos_err_access_denied;
    host = hp.host;
    return 0;
}

int dos_path_to_host(const char* dos, std::string& host) {
    HostPath hp;
    int r = dos_path_resolve(dos, &hp);
    if (r == 0) host = hp.host;
    return r;
}

}  // namespace pc::host
