// The lines of a batch: standard input read in large pieces and cut into
// lines where they lie, each handed over as a zero-ended text.
#pragma once

#include <cstddef>

namespace quenvar {

// Where the bytes come from: read puts at most n bytes into buf and answers
// how many, 0 at the end, or a negative error, which ends the lines as
// well.  Each read asks for chunk bytes (at least 1).
struct LineReader {
    long long (*read)(void* context, char* buf, size_t n);
    void* context;
    size_t chunk;
};

// The longest line taken: a line of more bytes (its carriage return
// included, its line end not) is handed over cut, and the rest of it is
// read past without being held.
inline constexpr size_t batch_line_limit = 4096;

// One line of the input: text is in place, its line end (and a carriage
// return before it) replaced by a zero, length bytes before that zero;
// number counts every line from 1, blank or not.  cut: the line was longer
// than batch_line_limit and text holds its first batch_line_limit bytes
// (a cut line is handed over even when those are blank).  A zero byte of the
// line's own becomes '\x01', which every entry refuses, so that the line
// is never read as the entry up to the zero; as_read then holds the line
// as it came (length bytes), else it is nullptr.  The handler may change
// the text's bytes: they are not read again.
using LineHandler = void (*)(void* context, char* text, size_t length, long number,
                             const char* as_read, bool cut);

// Hands every line to each in turn, except lines holding nothing but
// blanks and tabs.  The last line may have no line end.  Answers 0 when
// the input ended, or the negative error of the read that ended it; then
// the bytes read after the last line end are no line.  *lines_read is how
// many lines were taken, the blank ones too.
long long batch_lines(const LineReader& reader, LineHandler each, void* context,
                      long* lines_read);

}  // namespace quenvar
