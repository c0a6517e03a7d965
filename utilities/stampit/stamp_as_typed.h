// One file named by its host names, stamped without the names a search
// would show for it.
//
// A search shows each entry by its 8.3 name, and the 8.3 name of a long
// host name depends on the other names of its directory: working it out
// reads the whole directory.  A path that names one plain file by the
// names it has on the host needs none of that to be checked and stamped.
#pragma once

#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/time_rec.h"

// Whether typed, a path with a name too long for an 8.3 name (which the
// normaliser refuses as typed) or an upper-case alias alone (which the
// usual way would find from the root, through the 8.3 names of the current
// directory's parents), names one plain, unhidden file by its host
// names (each a long name or an upper-case 8.3 name), and the path its shown form would
// make passes the 8.3 rules as that form would: an alias's length is its
// class's whatever its round, so the form is checked with each long name's
// first alias in its place.  false sends the caller the usual way.
bool typed_file_found(const char* typed);

// Stamps the file typed names (typed_file_found): 1 when the stamp was
// written, 0 when it was not, in which case nothing has changed and the
// usual way says why.
int typed_file_stamp(const char* typed, CalDate* d, TimeRec* t);
