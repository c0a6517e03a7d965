// Whether a file is text and how many of its lines are blank, in one read:
// what text_file_kind and then count_lines for the non-blank and for all
// lines answer, with the file read once.
#pragma once

#include <cstdint>

struct LineTally;

struct TextTally {
    int kind;                 // as text_file_kind
    int16_t non_blank_error;  // as count_lines, when kind is 2
    uint16_t non_blank;
    int16_t all_error;
    uint16_t all;
};

void text_file_tally(const char* path, TextTally* t);

// text_file_kind reading through buf, counting the lines into lines when it
// is not null (finished only for a text file).
int text_file_classify(const char* path, unsigned char* buf, long long size, LineTally* lines);
