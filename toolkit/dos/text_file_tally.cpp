#include "toolkit/dos/text_file_tally.h"

#include "toolkit/dos/alloc_largest.h"
#include "toolkit/dos/line_tally.h"
#include "toolkit/dos/text_file.h"

void text_file_tally(const char* path, TextTally* t) {
    *t = TextTally{};
    // The line counter's buffer; without one the kind still comes first, as
    // it would before a count that then finds no memory.
    uint16_t size = 30720;
    unsigned char* buf = static_cast<unsigned char*>(alloc_largest(&size, 256));
    if (!buf) {
        t->kind = text_file_kind(path);
        t->non_blank_error = t->all_error = -7;
        return;
    }
    LineTally lines;
    t->kind = text_file_classify(path, buf, size, &lines);
    alloc_release(buf);
    if (t->kind != 2) return;
    // The kind saw a file of at least three bytes, so neither count meets
    // an empty file.
    auto result = [](uint32_t n, int16_t* error) -> uint16_t {
        *error = n > LineTally::max_lines ? -6 : 0;
        return *error ? 0 : static_cast<uint16_t>(n);
    };
    t->non_blank = result(lines.non_blank, &t->non_blank_error);
    t->all = result(lines.all, &t->all_error);
}
