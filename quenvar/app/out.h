// Text for the screen only (prompts, remarks, messages) through standard
// output, which in this program is the screen; results go through
// result_text instead so they reach the printer and the log as well.
#pragma once

#include "quenvar/text/text_build.h"

namespace quenvar {

inline constexpr int result_room_most = 512;

// Where the results go and what of them waits to be written: one record,
// kept in converter_state.
struct OutputRoom {
    bool to_stdout = false;
    // Batches of converted lines leave in large writes, not one per piece.
    char line_buffer[1 << 16] = {};
    int line_used = 0;
    // The column of the result text is worked out only when a line is
    // padded: the text added since the last look is searched once for its
    // last newline.  line_start is where the current line starts in the
    // buffer; column_base the column at that start when the line began
    // before the last flush (0 otherwise).
    int line_start = 0;
    int looked_to = 0;
    int column_base = 0;
    // Where the text of the open room starts; the screens' rooms lie in
    // scratch.
    char* room_start = nullptr;
    char room_scratch[result_room_most + 1] = {};
};

void out_text(const char* s);
void out_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A result: echo_text on the screens; on the command line (lines_to_stdout
// on) the same bytes go to standard output through a buffer, and their
// column is counted so that echo_to_column pads them as the screen does.
void result_text(const char* s);
// Room for a result text of up to n bytes (at most 512), built in place:
// on the command line straight into the output buffer.  Its line starts at
// the column of the output so far, so that build_to_column pads as
// echo_to_column does.  result_done hands the text built there over as
// result_text would.
TextBuild result_room(int n);
void result_done(const TextBuild& b);
// result_text of a formatted text.
void echo_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Blanks up to column col of the current result line, echoed.
void echo_to_column(int col);
// Switches results between the screen and standard output.
void lines_to_stdout(bool on);
// Writes out what the command line has buffered.
void lines_flush();

// The row and column of the cursor.
int cursor_row();
int cursor_column();
// Cursor to column 0 of the row above.
void cursor_previous_row();

}  // namespace quenvar
