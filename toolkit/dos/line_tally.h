// The line counter beneath count_lines and text_file_tally: all lines and
// non-blank lines of text-mode data, counted together in one pass.
#pragma once

#include <cstdint>

struct LineTally {
    static constexpr uint32_t max_lines = 65535;  // the counts are 16-bit

    // Each count stops at max_lines + 1, which says it passed the limit.
    uint32_t all = 0;
    uint32_t non_blank = 0;
    bool blank = true;  // the current line is blank up to here

    // One buffer of data.
    void feed(const unsigned char* p, const unsigned char* end);
    // At the end of the data: a last line without a line feed counts when
    // it holds a character above the blank.
    void finish();
};
