// From a DOS path to the host file it names.
#pragma once

#include <string>

namespace pc::host {

// Resolves a DOS path (drive optional, '\' or '/', relative to the drive's
// current directory, ".." never above the drive's root, names matched
// case-insensitively and through their 8.3 aliases) to a host path.  The
// last component need not exist.  0, or a negative DOS error: -15 for an
// unmapped drive, -3 when a directory on the way does not exist.
int dos_path_to_host(const char* dos, std::string& host);

}  // namespace pc::host
