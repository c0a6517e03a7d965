// The one fast byte scan beneath the text-mode reads and the text-file
// operations: the first byte of a buffer that belongs to one of a few sets.
#pragma once

#include <cstddef>

namespace pc {

enum class ByteSet {
    cr_or_ctrl_z,  // carriage return and Ctrl-Z: where a text-mode read has work
    non_text,      // below the blank, other than tab, line feed and form feed
    blank_stop,    // a line feed or a byte above the blank: where a blank line
                   // ends or turns out not to be blank
};

// Index of the first byte of p[0..n) in set s, or n.
size_t byte_scan(const unsigned char* p, size_t n, ByteSet s);

}  // namespace pc
