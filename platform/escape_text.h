// Text from outside (a path, a setting, a line of a file, a command's error
// output) as a program may show it on a terminal or write it to a log:
// nothing in it can move the cursor, change colours or start a line.
#pragma once

#include <string>

namespace pc {

// s with every backslash, control character and byte that is not printable
// as a C escape (\\, \t, \r, \n, \e, \xHH).  With keep_utf8, well-formed
// UTF-8 is printable, but for the C1 controls; without it, every byte
// outside printable ASCII is escaped.
std::string escape_text(const std::string& s, bool keep_utf8);

}  // namespace pc
