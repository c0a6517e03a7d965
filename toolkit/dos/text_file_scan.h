// The inner scans of the text-file operations, written to run at memory
// speed on long files.
#pragma once

#include <cstddef>

// Index of the first byte of p[0..n) that is not a text character, or n.
size_t text_first_non_text(const unsigned char* p, size_t n);

// Index of the first byte of p[0..n) above the blank or a line feed, or n:
// where a blank line ends or turns out not to be blank.
size_t text_skip_blanks(const unsigned char* p, size_t n);
