// DOS paths to host paths: the path rules of path_walk.h over the host's
// directories, each name looked up in its directory through the 8.3 view
// (short_names.h).
#include "platform/host/dos_path.h"

#include <sys/stat.h>

#include "platform/files.h"
#include "platform/host/drive_map.h"
#include "platform/host/host_machine.h"
#include "platform/host/host_state.h"
#include "platform/host/short_names.h"

namespace pc::host {

// A root of "/" is emptied first so that {usr, bin} gives "/usr/bin" and not "//usr/bin"; with no
// parts the empty result turns back into "/".
static std::string join(const std::string& root, const DirParts& parts) {
    std::string host = root == "/" ? "" : root;
    for (const std::string& s : parts) host += "/" + s;
    return host.empty() ? "/" : host;
}

static bool is_dir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The listings of the machine's directories (null: the host machine's).
static ShortCache& names_of(const Machine* m) {
    return host_of(m ? m : host_machine()).dirs.names;
}

static DriveDirs& dirs(const Machine* m) {
    return drive_dirs(m);
}

static int drive_check(const Machine* m, int drive) {
    // lookup and dos_text hand drive_root's result on without a null test, so they need a drive
    // that passes this check.
    return drive_root(drive, m) ? 0 : -dos_err_invalid_drive;
}

static int lookup(const Machine* m, int drive, const DirParts& dir, const std::string& name,
                  std::string* found) {
    std::string host_dir = join(drive_root(drive, m), dir);
    int r = short_lookup(names_of(m), host_dir, name, found);
    // The directory is tested only after a failed lookup, which saves a stat on names that are
    // found. Any other failure goes back as short_lookup gave it.
    if (r != 0 && !is_dir(host_dir)) return -dos_err_path_not_found;
    return r;
}

static int dos_text(const Machine* m, int drive, const DirParts& dir, std::string* dos) {
    const char* root = drive_root(drive, m);
    if (!dir.empty() && !is_dir(join(root, dir))) return -dos_err_path_not_found;
    std::string rel;
    // Joined without a leading slash: {a, b} gives "a/b", and the drive's root gives an empty
    // string.
    for (const std::string& s : dir) rel += (rel.empty() ? "" : "/") + s;
    return short_path_of(names_of(m), root, rel, *dos) == 0 ? 0 : -dos_err_path_not_found;
}

extern const PathSlots host_paths = {dirs, drive_check, lookup, dos_text};

int dos_path_resolve(const char* dos, HostPath* out, const Machine* m) {
    PathWalk w;
    int r = path_walk(m, host_paths, dos, &w);
    if (r != 0) return r;
    out->drive = w.drive;
    out->at_root = w.found.empty() && w.missing.empty();
    out->last_found = w.missing.empty();
    out->last_ambiguous = w.ambiguous;
    // A missing last name is appended so that host names the entry that could be created;
    // last_found tells whether it exists.
    if (!w.missing.empty()) w.found.push_back(w.missing);
    out->host = join(drive_root(w.drive, m), w.found);
    return 0;
}

int dos_path_for_create(const char* dos, std::string& host, const Machine* m) {
    HostPath hp;
    int r = dos_path_resolve(dos, &hp, m);
    if (r != 0) return r;
    // A name that is merely missing passes.
    if (hp.last_ambiguous) return -dos_err_access_denied;
    host = hp.host;
    return 0;
}

int dos_path_to_host(const char* dos, std::string& host, const Machine* m) {
    HostPath hp;
    int r = dos_path_resolve(dos, &hp, m);
    // On an error host keeps what it held before.
    if (r == 0) host = hp.host;
    return r;
}

}  // namespace pc::host
