// Counting the lines of a text file, read in text mode.
#pragma once

#include <cstdint>

// Lines of the file at path: all of them, or with non_blank_only not 0 only
// those holding a character above the blank.  A line ends with a line feed;
// a last line without one counts when it holds a character above the blank.
// The count (0 on an error); *error gets 0, or -2 not found, -3 cannot be
// opened, -4 read error, -5 empty file, -6 more than 65,535 lines, -7 no
// read buffer of even 256 bytes.
uint16_t count_lines(const char* path, int non_blank_only, int16_t* error);
