// Text for the screen only (prompts, remarks, messages) through standard
// output, which in this program is the screen; results go through
// echo_text instead so they reach the printer and the log as well.
#pragma once

namespace quenvar {

void out_text(const char* s);
void out_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// echo_text of a formatted text.
void echo_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Blanks up to screen column col of the cursor's row, echoed.
void echo_to_column(int col);
// The row and column of the cursor.
int cursor_row();
int cursor_column();
// Cursor to column 0 of the row above.
void cursor_previous_row();

}  // namespace quenvar
