// Whether a file is plain text, and what else it may be.  The file is read
// in text mode: carriage return + line feed as one line feed, the data
// ending at Ctrl-Z.
#pragma once

#include <cstdint>

// Text characters: 32 and above (bytes above 127 included), tab, line feed
// and form feed.  1 or 0.
int is_text_char(uint16_t c);
int is_control_char(uint16_t c);

// 2 text; 3 an executable ("MZ", or the ELF signature of this machine);
// 4 an object module; 5 a ZIP archive.  -1 no path; -2 not found (a
// directory is not found either: it is no plain file); -3 cannot be opened;
// -4 read error; -5 empty; -6 shorter than 3 bytes; -7 a 0 byte; -8 another
// character that is not a text character; -9 a device or a pipe, which is
// never opened.
int text_file_kind(const char* path);
