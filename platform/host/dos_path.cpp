// DOS paths to host paths through the 8.3 view of every directory on the way.
#include "platform/host/dos_path.h"

#include <cctype>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/host/short_names.h"

namespace pc::host {

static std::string join(const std::string& root, const std::vector<std::string>& parts) {
    std::string host = root == "/" ? "" : root;
    for (const std::string& s : parts) host += "/" + s;
    return host.empty() ? "/" : host;
}

static std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The directory of the last path resolved, as typed and as found: opening
// or stamping every file of one directory then checks that directory alone
// rather than every directory above it.  When the directory found is gone
// (a directory on the way was renamed) the walk is made again.
static struct {
    bool valid = false;
    std::string key;                 // drive, starting point and the directories as typed
    std::vector<std::string> parts;  // the host names found for them
} memo;

int dos_path_resolve(const char* dos, HostPath* out) {
    int drive = drive_current();
    const char* p = dos ? dos : "";
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        p += 2;
    }
    const char* root_c = drive_root(drive);
    if (!root_c) return -15;
    const std::string root = root_c;
    bool absolute = *p == '\\' || *p == '/';
    // The current directory is kept in host names already.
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

    size_t n = typed.size(), first = 0;
    bool use_memo = n > 0 && typed.back() != "." && typed.back() != "..";
    std::string key;
    const ShortView* known = nullptr;
    if (use_memo) {
        // Appended piece by piece: the same key written as one concatenation
        // of temporaries makes GCC 12 at -O3 warn of an overlapping copy.
        key.assign(1, static_cast<char>('A' + drive));
        if (absolute) {
            key += '\\';
        } else {
            key += cwd;
            key += '|';
        }
        for (size_t i = 0; i + 1 < n; ++i) key += upper(typed[i]) + "\\";
        if (memo.valid && memo.key == key && (known = short_view_of(join(root, memo.parts)))) {
            parts = memo.parts;
            first = n - 1;
        }
    }
    bool last_found = true;
    for (size_t i = first; i < n; ++i) {
        const std::string& t = typed[i];
        if (t == ".") continue;
        if (t == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        bool last = i + 1 == n;
        if (last && use_memo && !first) {
            memo.valid = true;
            memo.key = key;
            memo.parts = parts;
        }
        const ShortView* view = known ? known : short_view_of(join(root, parts));
        known = nullptr;
        int k = view ? view->find(t) : -1;
        if (k < 0) {
            if (!last || !view) return -3;
            parts.push_back(t);  // a name to be created keeps its spelling
            last_found = false;
        } else {
            parts.push_back(view->entries[static_cast<size_t>(k)].host);
        }
    }
    out->drive = drive;
    out->host = join(root, parts);
    out->at_root = parts.empty();
    out->last_found = last_found;
    return 0;
}

int dos_path_to_host(const char* dos, std::string& host) {
    HostPath hp;
    int r = dos_path_resolve(dos, &hp);
    if (r == 0) host = hp.host;
    return r;
}

}  // namespace pc::host
