// The 8.3 form of a path typed with the long names of a host's files.
#pragma once

// Writes path into out (n bytes) with every component that is not a
// wildcard pattern, "." or ".." replaced by the 8.3 name of the entry it
// names, as a search shows it ("Long File Name.text" becomes its alias);
// components that name nothing are kept as typed.  The drive and the
// separators stay as given.  1 when some component was replaced, 0 when
// none was, -1 when out is too small.
int path_short_form(const char* path, char* out, int n);
