// The 8.3 view of a host directory.
//
// A host name that is a valid 8.3 name shows as itself, upper-cased.  Any
// other name gets an alias: up to six characters of its base, a tilde and a
// number, then a dot and the first three characters of its extension (the
// text after the last dot).  The view is built from the directory listing
// sorted by host name, valid names first claiming their own upper-case form,
// so the same directory contents give the same aliases on every run.  Two
// host names differing only in case: the first in byte order keeps the name,
// the other gets an alias.  Past nine aliases of one stem the base gives up
// characters for the number (LONGN~10, LONG~100, ...).
#pragma once

#include <string>
#include <vector>

namespace pc::host {

struct ShortEntry {
    std::string host;  // the name on the host
    std::string dos;   // its 8.3 name, "NAME.EXT" upper case
};

// The view of one directory, in the order of the host names.
struct ShortView {
    std::vector<ShortEntry> entries;
    // Index of the entry whose 8.3 name or host name equals name without
    // regard to case (the 8.3 name wins), or -1.
    int find(const std::string& name) const;
    std::vector<int> index;    // entries sorted by upper-case 8.3 name
    std::vector<int> by_host;  // entries sorted by upper-case host name
};

// Builds the view from a list of host names ("." and ".." excluded).
void short_view_build(std::vector<std::string> names, ShortView* view);

// The view of a host directory, cached while the directory is unchanged;
// nullptr when it cannot be read.  The pointer stays valid until the next call.
const ShortView* short_view_of(const std::string& host_dir);

// Whether name is a valid 8.3 name (any case).
bool short_name_valid(const std::string& name);

// The 8.3 name of entry name in host directory dir; "" when there is none.
std::string short_name_of(const std::string& dir, const std::string& name);

// A path relative to a drive's root (host names separated by '/') in the
// 8.3 view: components separated by '\', no leading one ("" for the root).
// 0, or -3 when a component cannot be found.
int short_path_of(const std::string& root, const std::string& rel, std::string& dos);

}  // namespace pc::host
